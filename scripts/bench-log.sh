#!/usr/bin/env bash
# Runs every benchmark program of a build and appends a dated entry to bench/log.md: date,
# commit, Qt and compiler versions, why (VELLORAN_BENCH_WHY), then the figures.
#   VELLORAN_BENCH_WHY="the line walk converts each point once" scripts/bench-log.sh [BUILD]
#   VELLORAN_BENCH_CORE=N pins the programs to one core (taskset), for figures that compare.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
log=bench/log.md

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

qt_dir=$(cache_value Qt6_DIR)
qt=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$qt_dir"/Qt6ConfigVersion*.cmake 2>/dev/null || true)
compiler=$("$(cache_value CMAKE_CXX_COMPILER)" --version | head -n 1)
commit=$(git rev-parse --short HEAD)
git diff --quiet HEAD -- . ':!bench/log.md' || commit="$commit+uncommitted changes"
pin=()
if [ -n "${VELLORAN_BENCH_CORE:-}" ]; then pin=(taskset -c "$VELLORAN_BENCH_CORE"); fi

entry=$(mktemp)
trap 'rm -f "$entry"' EXIT
{
  echo
  echo "## $(date -u '+%Y-%m-%d %H:%M UTC') · $commit"
  echo
  echo "- Qt ${qt:-unknown}, $compiler, $(cache_value CMAKE_BUILD_TYPE)${VELLORAN_BENCH_CORE:+, core $VELLORAN_BENCH_CORE}"
  echo "- why: ${VELLORAN_BENCH_WHY:-(not given)}"
  echo
  echo '```'
  for program in "$build"/bench/bench_*; do
    [ -x "$program" ] || continue
    echo "$(basename "$program")"
    # The context lines (CPU, load) go to stderr; the table alone goes to the log.
    "${pin[@]}" "$program" --benchmark_color=false 2>/dev/null | grep -v '^-*$'
  done
  echo '```'
} >"$entry"
cat "$entry"
cat "$entry" >>"$log"
