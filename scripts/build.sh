#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as BUILD_DIR).
# Usage: scripts/build.sh [--sanitize] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
args=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=${BUILD_DIR:-$root/build-sanitize}
  args+=(-DLOGOWERK_SANITIZE=ON -DLOGOWERK_BUILD_BENCH=OFF)
fi
if [ "${CI:-}" = "true" ]; then
  args+=(-DLOGOWERK_WERROR=ON)
fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" "$@" >/dev/null
# The build's own output goes to stderr: callers read the folder from the last line of stdout.
cmake --build "$build_dir" --parallel >&2
echo "$build_dir"
