#!/usr/bin/env bash
# Builds the Debian package as `make package` does (debian/, dpkg-buildpackage,
# no tests), lints it, unpacks it into a scratch root (dpkg-deb -x) and runs
# the game from there on the offscreen platform, as a player's first start
# would: with a bundled stage pack on the command line it loads the pack and
# its Exit command writes the pack's answer file; without one the file dialog
# opens in the installed pack folder; the help command opens the installed
# help page; stage and answer files open in the game from the file manager; a
# player who may not write the installed packs gets copies of them to play.
#   check-package.sh BUILD_DIR PROBE_LIB SOURCE_DIR VERSION
# The package is written into BUILD_DIR as `make package` writes it, so that
# a compiler launcher given in CMAKE_CXX_COMPILER_LAUNCHER (ccache) lets each
# reuse the other's work.
set -euo pipefail
build=$(realpath "$1") probe=$(realpath "$2") source=$(realpath "$3") version=$4

# A package of a sanitizer build is no package to ship, and its runtime would
# be preloaded into every helper program here; such builds skip this check.
# (ldd's list is read whole first: with pipefail, grep -q ending the pipe early
# would make the test fail by chance.)
libs=$(ldd "$build/src/app/qorvan2" 2>/dev/null || true)
if grep -q libasan <<<"$libs"; then
  echo "sanitizer build: no package check"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$build
bash "$source/scripts/build-package.sh" "$out" >"$work/build.log" 2>&1 || { tail -n 80 "$work/build.log"; exit 1; }
deb=$out/qorvan2_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $deb (is debian/changelog at the project's version $version?)"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Debian's own checks: no error and no warning (overrides, each with its
# reason, are in debian/qorvan2.lintian-overrides).
lint_status=0
lint=$(lintian --fail-on error,warning "$out"/qorvan2*_"$version"_*.deb 2>&1) || lint_status=$?
grep -v '^running with root privileges' <<<"$lint" || true
[[ $lint_status -eq 0 ]] || fail "lintian reports errors or warnings (status $lint_status)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in fonts-ipafont-gothic fonts-ipafont-mincho qt6-qpa-plugins libqt6widgets6 libc6; do
  [[ ",$depends," == *[\ ,]$need[\ ,\(]* ]] || fail "Depends lacks $need"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ",$recommends," == *[\ ,]qt6-translations-l10n[\ ,]* ]] || fail "Recommends lacks qt6-translations-l10n"
[[ -f $out/qorvan2-dbgsym_${version}_$(dpkg --print-architecture).deb ]] || fail "no debug symbols package"

root=$work/root
dpkg-deb -x "$deb" "$root"
data=$root/usr/share/qorvan2
pack=$(ls "$data"/Data/*.qor | head -n1)
[[ -n $pack ]] || { echo "FAIL: no stage pack in the package"; exit 1; }

# Stands in for the desktop's opener, to see which page the help command
# opens where the platform uses it.
mkdir -p "$work/bin" "$work/cwd"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

run() {   # run STEPS [ARGS...]
  local steps=$1; shift
  (cd "$work/cwd" && PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
     QOR_PROBE_STEPS="$steps" timeout 60 "$root/usr/games/qorvan2" "$@" 2>>"$work/game.log")
}

# A bundled pack given on the command line: Exit saves stage 1, which makes
# the answer file with a blank record for every stage of the pack.
run "await-window;action:Exit1" "$pack" || fail "the game did not end by its Exit command (status $?)"
answers=${pack%.qor}.ans
size=$(stat -c %s "$answers" 2>/dev/null || echo 0)
if [[ -x $root/usr/games/qorstage ]]; then
  stages=$("$root/usr/games/qorstage" info "$pack" | sed -n '1s/.* \([0-9]*\) stages\{0,1\}$/\1/p')
  [[ $size -eq $((stages * 44400)) && $size -gt 0 ]] || fail "answer file of $size bytes for $stages stages"
else
  [[ $size -gt 0 && $((size % 44400)) -eq 0 ]] || fail "answer file of $size bytes"
fi

# No pack given: the dialog starts in the installed pack folder.
run "await-dialog;print-dialog;dismiss;await-window;action:Help2;wait:500;action:Exit1" \
  || fail "the game did not start without a pack (status $?)"
dir=$(sed -n 's/^dialog-dir: //p' "$work/game.log")
[[ $dir == "$data/Data" ]] || fail "the dialog opened in '$dir', not $data/Data"
# The offscreen platform opens nothing but names the page it was asked for.
opened=$(cat "$work/opened" 2>/dev/null ||
         sed -n "s/.*openDocument() for '\(.*\)'.*/\1/p" "$work/game.log")
[[ $opened == "$data/help/Readme.htm" || $opened == "file://$data/help/Readme.htm" ]] \
  || fail "the help command opened '$opened'"

# Opening files from the file manager: with the caches the package's
# triggers build, a stage file opens in the game through the menu entry, and
# so does an answer file, which brings its stage file.  Each run ends by the
# game's Exit command, which writes the answer file waited for.
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1
update-desktop-database "$root/usr/share/applications"
mkdir -p "$work/files" "$work/xdg-home"
cp "$pack" "$work/files/opened.qor"
cp "$pack" "$work/files/other.qor"
head -c 44400 /dev/zero >"$work/files/other.ans"   # one blank record
open_file() {   # open_file FILE ANSWERS: opens FILE as a file manager would, waits for ANSWERS to be written
  local before
  before=$(stat -c %y "$2" 2>/dev/null || echo none)
  (cd "$work/cwd" && XDG_DATA_HOME="$work/xdg-home" XDG_DATA_DIRS="$root/usr/share:/usr/share" \
     PATH="$root/usr/games:$PATH" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
     QOR_PROBE_STEPS="await-window;action:Exit1" gio open "$1" 2>>"$work/game.log") || return 1
  for _ in $(seq 1 300); do
    [[ -s $2 && $(stat -c %y "$2") != "$before" ]] && return 0
    sleep 0.1
  done
  return 1
}
open_file "$work/files/opened.qor" "$work/files/opened.ans" || fail "opening a stage file did not start the game on it"
open_file "$work/files/other.ans" "$work/files/other.ans" || fail "opening an answer file did not start the game on its stage file"

# A player who may not write the installed packs (the usual case: they
# belong to root) plays copies in the player's own data folder, so that the
# answer files can be written.  Tried when this runs as root and can become
# an ordinary user.
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null; then
  home=$work/home
  mkdir -p "$home" && chown 65534:65534 "$home" && chmod 755 "$work"
  # The probe goes where the user can read it: the build folder may lie
  # where only its owner may look (a checkout under /root).
  install -m 644 "$probe" "$work/probe.so"
  (cd "$home" && env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$work/probe.so" \
     QOR_PROBE_STEPS="await-dialog;print-dialog;dismiss;await-window;action:Exit1" \
     setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 "$root/usr/games/qorvan2" 2>"$work/player.log") \
    || fail "the game did not run for an ordinary user (status $?)"
  dir=$(sed -n 's/^dialog-dir: //p' "$work/player.log")
  [[ $dir == "$home/.local/share/qorvan2/Data" ]] || fail "an ordinary user's dialog opened in '$dir'"
  cmp -s "$pack" "$home/.local/share/qorvan2/Data/$(basename "$pack")" || fail "the packs were not copied for the player"
fi

if [[ $failures -gt 0 ]]; then echo "game output:"; cat "$work/game.log"; exit 1; fi
echo "package $(basename "$deb") starts from a scratch root and finds its files"
