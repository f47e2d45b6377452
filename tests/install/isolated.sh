#!/usr/bin/env bash
# Runs a command with HOME and the XDG folders in a fresh temporary folder, so no check ever
# reads or writes the real user's settings or desktop files.
# Usage: isolated.sh [--quiet] COMMAND [ARGUMENTS...]
# With --quiet the command also fails when it prints anything (linters that only warn).
set -uo pipefail
quiet=0
if [[ ${1:-} == --quiet ]]; then
    quiet=1
    shift
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

if ((quiet == 0)); then
    "$@"
    exit
fi
output=$("$@" 2>&1)
status=$?
if ((status != 0)) || [[ -n $output ]]; then
    printf '%s\n' "$output"
    echo "FAIL: '$*' exited with $status and printed the above"
    exit 1
fi
