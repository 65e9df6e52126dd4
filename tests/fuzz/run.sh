#!/usr/bin/env bash
# Runs every fuzz target in BUILD for SECONDS each, from its checked-in corpus, which is only
# read: the inputs a run adds go to BUILD/fuzz-corpus/<target>. A crash, a broken invariant, a
# leak or a slow input is kept in BUILD/fuzz-findings/<target>/ and fails the run.
# Usage: tests/fuzz/run.sh BUILD [SECONDS]
set -uo pipefail
build=${1:?usage: run.sh BUILD [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$here/../lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

passed=0
failed=0
for program in "$build"/tests/fuzz/fuzz_*; do
  name=${program##*/fuzz_}
  corpus=$build/fuzz-corpus/$name
  findings=$build/fuzz-findings/$name
  mkdir -p "$corpus" "$findings"
  log=$findings/log
  "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$here/corpus/$name" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s (${speed:-?}/s), no finding"
  else
    failed=$((failed + 1))
    echo "fuzz $name: FINDING (exit $rc), kept in $findings:"
    grep -v -e '^INFO:' -e '^    #' "$log" | tail -n 30
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
