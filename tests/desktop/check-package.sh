#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root (dpkg-deb -x) and
# runs the game from there on the offscreen platform, as a player's first
# start would: with a bundled stage pack on the command line it loads the
# pack and its Exit command writes the pack's answer file; without one the
# file dialog opens in the installed pack folder; the help command opens the
# installed help page; a player who may not write the installed packs gets
# copies of them to play.
#   check-package.sh BUILD_DIR PROBE_LIB
set -euo pipefail
build=$(realpath "$1") probe=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in fonts-ipafont-gothic fonts-ipafont-mincho qt6-qpa-plugins libqt6widgets6 libc6; do
  [[ ",$depends," == *[\ ,]$need[\ ,\(]* ]] || fail "Depends lacks $need"
done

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
     QOR_PROBE_STEPS="$steps" timeout 60 "$root/usr/bin/qorvan2" "$@" 2>>"$work/game.log")
}

# A bundled pack given on the command line: Exit saves stage 1, which makes
# the answer file with a blank record for every stage of the pack.
run "await-window;action:Exit1" "$pack" || fail "the game did not end by its Exit command (status $?)"
answers=${pack%.qor}.ans
size=$(stat -c %s "$answers" 2>/dev/null || echo 0)
if [[ -x $root/usr/bin/qorstage ]]; then
  stages=$("$root/usr/bin/qorstage" info "$pack" | sed -n '1s/.* \([0-9]*\) stages\{0,1\}$/\1/p')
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

# A player who may not write the installed packs (the usual case: they
# belong to root) plays copies in the player's own data folder, so that the
# answer files can be written.  Tried when this runs as root and can become
# an ordinary user.
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null; then
  home=$work/home
  mkdir -p "$home" && chown 65534:65534 "$home" && chmod 755 "$work"
  (cd "$home" && env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
     QOR_PROBE_STEPS="await-dialog;print-dialog;dismiss;await-window;action:Exit1" \
     setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 "$root/usr/bin/qorvan2" 2>"$work/player.log") \
    || fail "the game did not run for an ordinary user (status $?)"
  dir=$(sed -n 's/^dialog-dir: //p' "$work/player.log")
  [[ $dir == "$home/.local/share/qorvan2/Data" ]] || fail "an ordinary user's dialog opened in '$dir'"
  cmp -s "$pack" "$home/.local/share/qorvan2/Data/$(basename "$pack")" || fail "the packs were not copied for the player"
fi

if [[ $failures -gt 0 ]]; then echo "game output:"; cat "$work/game.log"; exit 1; fi
echo "package $(basename "$deb") starts from a scratch root and finds its files"
