#!/usr/bin/env bash
# Takes the screenshot that the software centre shows (the metainfo file
# names it): the game under Xvfb with the first bundled stage at cell size 18,
# given up so that the red plane shows finished with its clues and the
# preview shows the picture.  Run after a build:
#   scripts/take-screenshot.sh [BUILD_DIR] [OUT.png]
# The default output, packaging/screenshots/main.png, is installed with the
# game and is the file to publish at the address in the metainfo file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-packaging/screenshots/main.png}")
game=$build/src/app/qorvan2
probe=$build/tests/desktop/libqor_game_probe.so
pack=${QOR_SCREENSHOT_PACK:-$(ls Data/*.qor | head -n1)}
[[ -x $game && -f $probe ]] || { echo "build the game first (make build)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$pack" "$work/stage.qor"   # so that no answer file is written beside the source
mkdir -p "$(dirname "$out")"
steps="await-window;wait:300;action:N181;wait:300;action:giveup1;wait:500;dismiss;wait:300;click:Col1;wait:500;dismiss;wait:500;grab:$out;quit"
(cd "$work" && timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24" \
   env LD_PRELOAD="$probe" QOR_PROBE_STEPS="$steps" "$game" "$work/stage.qor" >/dev/null)
echo "wrote $out"
