#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build for a bounded time each.
#   scripts/run-fuzz.sh BUILD_DIR SECONDS [TARGET...]
# With target names (stage_file, board, ...), only those, in that order.
# Each target starts from its seed corpus (tests/fuzz/corpus/<name>) and the
# crash inputs kept as regression cases (tests/fuzz/crashes/<name>); what it
# learns goes to BUILD_DIR/corpus/<name>, never into the source tree.  Per
# target the optional files tests/fuzz/<name>.dict (format tokens) and
# tests/fuzz/<name>.options (one libFuzzer flag a line) are passed along.
# FUZZ_TIMEOUT (seconds, default 10) is the time one input may take before
# it counts as a hang.
# A crash or hang leaves its input in BUILD_DIR/artifacts/<name>/ and makes
# the script fail; copy the input into tests/fuzz/crashes/<name>/ once the
# fault is mended, so that every later test run replays it.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
exes=()
if [[ $# -gt 0 ]]; then
  for name in "$@"; do exes+=("$build/tests/fuzz/fuzz_$name"); done
else
  exes=("$build"/tests/fuzz/fuzz_*)
fi
src=tests/fuzz

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

status=0
summary=()
for exe in "${exes[@]}"; do
  [[ -x "$exe" ]] || { [[ $# -gt 0 ]] && { echo "no fuzz target $exe"; status=1; }; continue; }
  name=${exe##*/fuzz_}
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  log="$build/logs/$name.log"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  args=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$artifacts")
  [[ -f "$src/$name.dict" ]] && args+=(-dict="$src/$name.dict")
  if [[ -f "$src/$name.options" ]]; then
    while read -r opt; do [[ -n "$opt" && "$opt" != \#* ]] && args+=("$opt"); done < "$src/$name.options"
  fi
  dirs=("$work" "$src/corpus/$name")
  [[ -d "$src/crashes/$name" ]] && dirs+=("$src/crashes/$name")
  echo "== fuzz $name for ${seconds}s"
  "$exe" "${args[@]}" "${dirs[@]}" > "$log" 2>&1
  rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(ls "$artifacts" | wc -l)
  corpus=$(ls "$work" | wc -l)
  line="$name: exit $rc, ${execs:-?} executions, learned corpus $corpus inputs, $found crash/hang inputs"
  summary+=("$line")
  if [[ $rc -ne 0 ]]; then
    status=1
    tail -n 40 "$log"
    echo "inputs kept in $artifacts"
  fi
done
[[ ${#summary[@]} -gt 0 ]] || { echo "no fuzz targets in $build/tests/fuzz"; exit 1; }
printf '%s\n' "${summary[@]}"
exit $status
