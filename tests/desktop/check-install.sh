#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr and checks that every
# file the desktop needs is there and that the files agree with each other.
#   check-install.sh BUILD_DIR SOURCE_DIR APP_ID HAS_GAME HAS_TOOL
set -euo pipefail
build=$1 source=$2 id=$3 has_game=$4 has_tool=$5

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { [[ -s $usr/$1 ]] || fail "missing $1"; }

# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

need "share/mime/packages/$id.xml"
if [[ $has_game == 1 ]]; then
  need games/qorvan2
  need "share/applications/$id.desktop"
  need "share/metainfo/$id.metainfo.xml"
  need share/man/man6/qorvan2.6.gz
  need share/qorvan2/help/Readme.htm
  for pack in "$source"/Data/*.qor; do need "share/qorvan2/Data/$(basename "$pack")"; done
  ls "$usr"/share/qorvan2/Data/*.qor >/dev/null 2>&1 || fail "no stage pack installed"
  for n in 16 22 24 32 48 64 128 256; do
    icon=share/icons/hicolor/${n}x$n/apps/$id.png
    need "$icon"
    [[ ! -s $usr/$icon || $(png_size "$usr/$icon") == "${n}x$n" ]] || fail "$icon is $(png_size "$usr/$icon")"
  done
  need "share/icons/hicolor/scalable/apps/$id.svg"

  # The menu entry starts an installed program and names installed types.
  desktop=$usr/share/applications/$id.desktop
  out=$(desktop-file-validate "$desktop" 2>&1) || true
  [[ -z $out ]] || fail "desktop-file-validate: $out"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ -x $usr/games/$exec_name ]] || fail "Exec=$exec_name is not installed"
  for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    grep -q "type=\"$type\"" "$usr/share/mime/packages/$id.xml" || fail "MimeType $type is not described"
  done
  [[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "Icon= is not $id"
  appstreamcli validate-tree --no-net "$usr" >/dev/null || fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net "$usr")"
  zcat "$usr/share/man/man6/qorvan2.6.gz" | groff -t -man -ww -z 2>&1 | grep . && fail "qorvan2.6 has roff warnings"
fi
if [[ $has_tool == 1 ]]; then
  need games/qorstage
  need share/man/man6/qorstage.6.gz
  zcat "$usr/share/man/man6/qorstage.6.gz" | groff -t -man -ww -z 2>&1 | grep . && fail "qorstage.6 has roff warnings"
fi

# The file manager tells the two file types apart by their names.
mkdir -p "$root/home" "$root/files"
update-mime-database "$usr/share/mime" >/dev/null 2>&1
printf '7,4,0\n' >"$root/files/pack.qor"
head -c 44400 /dev/zero >"$root/files/pack.ans"
for pair in pack.qor=application/x-qorvan2-stage pack.ans=application/x-qorvan2-answers; do
  file=${pair%%=*} want=${pair#*=}
  got=$(XDG_DATA_HOME=$root/home XDG_DATA_DIRS=$usr/share:/usr/share \
        gio info -a standard::content-type "$root/files/$file" | sed -n 's/.*content-type: //p')
  [[ $got == "$want" ]] || fail "$file is $got, not $want"
done

[[ $failures -eq 0 ]] && echo "install tree complete"
exit $((failures > 0))
