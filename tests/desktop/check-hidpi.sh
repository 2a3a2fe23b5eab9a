#!/usr/bin/env bash
# The board at a display scale of 200%: under Xvfb the game is shot at scale 1
# and at QT_SCALE_FACTOR=2 with the same stage; the board surfaces and the
# preview must keep their logical places and show every pixel of scale 1 as
# a sharp 2 x 2 block.
#   check-hidpi.sh GAME PROBE_LIB COMPARE_TOOL PACK.qor
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2") compare=$(realpath "$3") pack=$(realpath "$4")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$pack" "$work/pack.qor"
controls=(Image1 Image2 Image3 Image5)

shoot() {   # shoot SCALE
  local steps="await-window;wait:700"
  for c in "${controls[@]}"; do steps+=";print-geometry:$c"; done
  steps+=";grab:$work/shot$1.png;quit"
  (cd "$work" && QT_SCALE_FACTOR=$1 timeout 90 xvfb-run -a -s "-screen 0 1920x1280x24" \
     env LD_PRELOAD="$probe" QOR_PROBE_STEPS="$steps" "$game" "$work/pack.qor" 2>"$work/log$1" >/dev/null) \
    || { echo "the game at scale $1 failed:"; cat "$work/log$1"; exit 1; }
  grep '^geometry ' "$work/log$1" >"$work/geometry$1"
}

shoot 1
shoot 2
cat "$work/geometry1"
if ! cmp -s "$work/geometry1" "$work/geometry2"; then
  echo "the logical geometry differs at scale 2:"; cat "$work/geometry2"; exit 1
fi
[[ $(wc -l <"$work/geometry1") -eq ${#controls[@]} ]] || { echo "not every control was measured"; exit 1; }

areas=()
while read -r _ _ x y w h; do areas+=("$x,$y,$w,$h"); done <"$work/geometry1"
"$compare" "$work/shot1.png" "$work/shot2.png" "${areas[@]}"
