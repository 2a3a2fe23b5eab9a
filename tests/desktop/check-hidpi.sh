#!/usr/bin/env bash
# The board on high-density screens: under Xvfb the game is shot with the
# same stage at scale 1, at QT_SCALE_FACTOR=2, and on screens that ask for
# 200% and 150% (Xft.dpi 192 and 144; 150% is rounded to a whole 200%).  At
# each larger scale the board surfaces and the preview must keep their
# logical places and show every pixel of scale 1 as a sharp 2 x 2 block.
#   check-hidpi.sh GAME PROBE_LIB COMPARE_TOOL PACK.qor
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2") compare=$(realpath "$3") pack=$(realpath "$4")

# A sanitizer build's runtime must be loaded before the probe.  Leaks are not
# looked for here: on X11, Qt's D-Bus library keeps a buffer to the end.
asan=$(ldd "$game" | awk '/libasan/ {print $3; exit}')
if [[ -n $asan ]]; then
  probe="$asan:$probe"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$pack" "$work/pack.qor"
export XDG_CONFIG_HOME="$work/config"   # the game's settings stay out of the player's
controls=(Image1 Image2 Image3 Image5)

shoot() {   # shoot NAME FACTOR DPI: FACTOR for QT_SCALE_FACTOR, DPI for Xft.dpi ("-": unset)
  local name=$1 factor=$2 dpi=$3 steps="await-window;wait:700"
  for c in "${controls[@]}"; do steps+=";print-geometry:$c"; done
  steps+=";grab:$work/$name.png;quit"
  # -noreset keeps the screen's resources after xrdb disconnects.
  (cd "$work" && timeout 90 xvfb-run -a -s "-screen 0 1920x1280x24 -noreset" bash -c '
     [[ $1 == - ]] || echo "Xft.dpi: $1" | xrdb -nocpp -merge
     shift
     [[ $1 == - ]] || export QT_SCALE_FACTOR=$1
     shift
     exec env LD_PRELOAD="$1" QOR_PROBE_STEPS="$2" "$3" "$4"' \
     _ "$dpi" "$factor" "$probe" "$steps" "$game" "$work/pack.qor" 2>"$work/$name.log" >/dev/null) \
    || { echo "the game failed for $name:"; cat "$work/$name.log"; exit 1; }
  grep '^geometry ' "$work/$name.log" >"$work/$name.geometry"
}

shoot one - -
cat "$work/one.geometry"
[[ $(wc -l <"$work/one.geometry") -eq ${#controls[@]} ]] || { echo "not every control was measured"; exit 1; }
areas=()
while read -r _ _ x y w h; do areas+=("$x,$y,$w,$h"); done <"$work/one.geometry"

status=0
for run in "factor2 2 -" "dpi192 - 192" "dpi144 - 144"; do
  read -r name factor dpi <<<"$run"
  shoot "$name" "$factor" "$dpi"
  echo "== $name"
  if ! cmp -s "$work/one.geometry" "$work/$name.geometry"; then
    echo "the logical geometry differs:"; cat "$work/$name.geometry"; status=1; continue
  fi
  "$compare" "$work/one.png" "$work/$name.png" "${areas[@]}" || status=1
done
exit $status
