#!/bin/sh
# Starts the game on a virtual X display with a stage file whose board is
# the default one, and checks a screenshot of it.
#   run_screen_check.sh QORVAN2 CHECKER OUTDIR
set -eu
game=$1 checker=$2 out=$3
mkdir -p "$out"
"$checker" --write-stage "$out/stage.qor"
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  "$0" "$2/stage.qor" & pid=$!
  QT_QPA_PLATFORM=xcb "$1" --check "$2/screen.png"; rc=$?
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  exit $rc' "$game" "$checker" "$out"
