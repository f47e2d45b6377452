#!/usr/bin/env bash
# Start-up time to a shown window: logowerk against a bare Qt window with the same menu bar,
# both under one Xvfb, started alternately. A run is the time from starting the process to
# its window being mapped (a tight poll with xdotool), and the process's peak memory (VmHWM)
# half a second later; the medians and their ratios are printed.
# Each program gets its own fresh HOME and XDG folders; one unmeasured start first, so the
# measured starts find their settings and desktop association in place, as a user's do.
#
# Usage: bench/startup/measure.sh [RUNS]   (default 20 runs of each; builds in Release into
#        LOGOWERK_STARTUP_BUILD, default $TMPDIR/logowerk-startup)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
runs=${1:-20}
build="${LOGOWERK_STARTUP_BUILD:-${TMPDIR:-/tmp}/logowerk-startup}"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_TESTING=OFF -DLOGOWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target logowerk logowerk_bare_window >/dev/null

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb writes its display number into this FIFO once it accepts clients.
mkfifo "$work/display"
exec {fd}<>"$work/display"
# -noreset: as on a desktop, where other clients keep the X server up. Without it Xvfb resets
# each time its last client leaves, and a program that connects during the reset waits for
# it or is refused.
Xvfb -noreset -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 -u "$fd" display || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb

# one_start NAME TITLE PROGRAM: prints the milliseconds from start to the mapped window.
one_start() {
  local home="$work/$1"
  mkdir -p "$home/run" && chmod 700 "$home/run"
  local start now
  start=$(date +%s%N)
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" XDG_DATA_DIRS="$home/share" \
    "$3" >/dev/null 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do
    now=$(date +%s%N)
    if (( now - start > 20000000000 )); then echo "no window from $3" >&2; exit 1; fi
    kill -0 "$app_pid" 2>/dev/null || { echo "$3 ended early" >&2; exit 1; }
  done
  now=$(date +%s%N)
  # Peak memory once the start has settled: the first picture is on screen and whatever the
  # program leaves for its event loop has run.
  sleep 0.5
  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "$(( (now - start) / 1000 )) $peak"
}

bare="$build/bench/startup/logowerk_bare_window"
app="$build/src/app/logowerk"
one_start bare "Bare Qt window" "$bare" >/dev/null
one_start app "Logowerk" "$app" >/dev/null
bare_runs=()
app_runs=()
for ((i = 0; i < runs; i++)); do
  bare_runs+=("$(one_start bare "Bare Qt window" "$bare")")
  app_runs+=("$(one_start app "Logowerk" "$app")")
done

python3 - "$runs" "${bare_runs[@]}" "${app_runs[@]}" <<'EOF'
import statistics, sys
runs = int(sys.argv[1])
pairs = [tuple(int(x) for x in v.split()) for v in sys.argv[2:]]
bare, app = pairs[:runs], pairs[runs:]
median = {}
for name, results in (("bare Qt window", bare), ("logowerk", app)):
    times = [t / 1000 for t, _ in results]
    peaks = [p / 1024 for _, p in results]
    median[name] = (statistics.median(times), statistics.median(peaks))
    print("%-15s median %6.1f ms  (min %6.1f, max %6.1f, %d runs)  peak memory %5.1f MiB"
          % (name, median[name][0], min(times), max(times), len(times), median[name][1]))
(bt, bp), (at, ap) = median["bare Qt window"], median["logowerk"]
print("ratio logowerk / bare: %.2f (time), %.2f (peak memory)" % (at / bt, ap / bp))
EOF
