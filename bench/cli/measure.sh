#!/usr/bin/env bash
# logowerk-cli against cp, as whole processes, interleaved under one load:
#   single: one bmp2epa of a 2582-byte bitmap against cp of the same file
#   batch:  one bmp2epa --output-dir call on 1,000 bitmaps against one cp of the same 1,000
#           files into a folder
# Each run writes into a fresh folder; the medians and their ratios are printed. The folder is
# FOLDER (default: a fresh one under $TMPDIR): run it once on a disk and once on a tmpfs
# (e.g. /dev/shm) to see the share of the flushes to disk, which cp never does.
#
# Usage: bench/cli/measure.sh [RUNS] [FOLDER]   (default 41 runs of each; builds in Release into
#        LOGOWERK_CLI_BENCH_BUILD, default $TMPDIR/logowerk-cli-bench)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
runs=${1:-41}
build="${LOGOWERK_CLI_BENCH_BUILD:-${TMPDIR:-/tmp}/logowerk-cli-bench}"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOGOWERK_BUILD_GUI=OFF \
      -DBUILD_TESTING=OFF -DLOGOWERK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target logowerk-cli >/dev/null

base=${2:-${TMPDIR:-/tmp}}
work=$(mktemp -d "$base/logowerk-cli-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
python3 "$repo/bench/cli/measure.py" "$build/src/cli/logowerk-cli" "$work" "$runs"
