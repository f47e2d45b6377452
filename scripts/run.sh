#!/usr/bin/env bash
# Installs what is missing, builds, and starts Logowerk. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build_dir=$("$root/scripts/build.sh" | tail -n 1)
exec "$build_dir/src/app/logowerk" "$@"
