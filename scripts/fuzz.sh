#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, address and undefined-behaviour sanitizers into
# build-fuzz/ (or BUILD_DIR) and runs them side by side for a bounded time, starting from
# the committed seeds in fuzz/corpus/<target>/. A crash, a failed check, a leak or a hang fails the run;
# the input that caused it is kept in <build>/fuzz-artifacts/.
# Usage: scripts/fuzz.sh [--seconds N] [target...]   (default 60 s each, every target)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DLOGOWERK_FUZZ=ON -DBUILD_TESTING=OFF -DLOGOWERK_BUILD_BENCH=OFF \
  -DLOGOWERK_BUILD_GUI=OFF >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$root/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||')
fi
cmake --build "$build_dir" --parallel --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Qt reads its plugins and settings when a target decodes pictures: keep it in a scratch home.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
  XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/run QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"
# The targets run side by side, each on one core, so the whole run takes about N seconds.
pids=()
for target in "${targets[@]}"; do
  # New inputs go to a working corpus in the build folder; the committed seeds are only read.
  work=$build_dir/fuzz-corpus/$target
  mkdir -p "$work"
  seeds=()
  [ -d "$root/fuzz/corpus/$target" ] && seeds+=("$root/fuzz/corpus/$target")
  echo "== $target: ${seconds} s"
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
    "$work" "${seeds[@]}" >"$build_dir/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "-- $target"
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build_dir/fuzz-$target.log" || true
  else
    failed+=("$target")
    echo "-- $target failed:"
    tail -n 60 "$build_dir/fuzz-$target.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
echo "fuzzing held: ${targets[*]}"
