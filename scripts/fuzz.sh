#!/usr/bin/env bash
# A longer fuzzing campaign on one target (or each in turn):
#   scripts/fuzz.sh [TARGET] [SECONDS]       TARGET: stage-loader store store-file stage-stats sheet script solution
# Environment: BUILD (default build), WORKERS (parallel fuzzing processes, default 1).
# New inputs go to $BUILD/fuzz-corpus/TARGET (copy the interesting ones to tools/fuzz/TARGET/corpus);
# a crash leaves its input in $BUILD/fuzz-corpus/TARGET-artifacts/. Prints the executions reached.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build}
workers=${WORKERS:-1}
seconds=${2:-60}
targets=(stage-loader store store-file stage-stats sheet script solution)
if [[ $# -ge 1 && $1 != all ]]; then targets=("$1"); fi

# The store-file and stage-stats targets write a file per input: a memory file system keeps that off the disk.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

status=0
for target in "${targets[@]}"; do
  binary=$root/$build/tools/fuzz/fuzz-$target
  if [[ ! -x $binary ]]; then
    echo "fuzz.sh: $binary is not built (needs clang++ with libFuzzer; cmake --build $build)" >&2
    exit 2
  fi
  work=$root/$build/fuzz-corpus
  corpus=$work/$target
  artifacts=$work/$target-artifacts
  logs=$work/$target-logs
  mkdir -p "$corpus" "$artifacts" "$logs"
  rm -f "$logs"/fuzz-*.log
  echo "== $target: $seconds s, $workers worker(s)"
  set +e
  (cd "$logs" && "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -jobs="$workers" -workers="$workers" -artifact_prefix="$artifacts/" \
      -dict="$root/tools/fuzz/$target/fuzz.dict" "$corpus" "$root/tools/fuzz/$target/corpus" \
      > /dev/null 2>&1)
  result=$?
  set -e
  executions=$(cat "$logs"/fuzz-*.log | awk '/^stat::number_of_executed_units:/ { sum += $2 } END { print sum + 0 }')
  crashes=$(find "$artifacts" -type f | wc -l)
  echo "$target: ${executions:-0} executions in $seconds s, $(( ${executions:-0} / seconds )) exec/s," \
       "$(find "$corpus" -type f | wc -l) inputs in the corpus, $crashes crash/leak/timeout input(s)"
  if [[ $result -ne 0 || $crashes -ne 0 ]]; then
    echo "$target: see $logs and $artifacts" >&2
    status=1
  fi
done
exit $status
