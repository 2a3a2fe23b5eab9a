#!/usr/bin/env bash
# A long fuzz campaign: each named target in turn for SECONDS, at the lowest
# priority, then what it learned merged into its corpus in the source tree.
#   scripts/fuzz-campaign.sh BUILD_DIR SECONDS TARGET...
# The run is scripts/run-fuzz.sh's (seeds, dictionaries, options, crash
# inputs); the learned inputs that add coverage are merged (-merge=1) into
# tests/fuzz/corpus/<name>, so the corpus stays small and every later test
# run replays it.  Prints per target the executions, the coverage (cov and
# ft as libFuzzer counts them) and the corpus size.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
[[ $# -gt 0 ]] || { echo "name the targets, e.g. stage_file answer_file"; exit 2; }
# At the lowest priority on a busy machine an input can wait for the processor
# far longer than it runs; only a much longer one is taken for a hang.
export FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-120}

status=0
report=()
for name in "$@"; do
  nice -n 19 bash scripts/run-fuzz.sh "$build" "$seconds" "$name" || status=1
  log="$build/logs/$name.log"
  exe="$build/tests/fuzz/fuzz_$name"
  before=$(ls tests/fuzz/corpus/"$name" | wc -l)
  nice -n 19 "$exe" -merge=1 tests/fuzz/corpus/"$name" "$build/corpus/$name" > "$build/logs/$name.merge.log" 2>&1 || status=1
  after=$(ls tests/fuzz/corpus/"$name" | wc -l)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  report+=("$name: ${seconds}s, ${execs:-?} executions (${rate:-?}/s), ${cov:-no coverage line}, corpus $before -> $after inputs after merge")
done
printf '%s\n' "${report[@]}"
exit $status
