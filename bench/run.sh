#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Extra arguments go to the benchmark program,
# e.g. bench/run.sh --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${LOGOWERK_BENCH_BUILD:-${TMPDIR:-/tmp}/logowerk-bench}"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DLOGOWERK_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DLOGOWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target logowerk_bench
exec "$build/bench/logowerk_bench" "$@"
