#!/usr/bin/env bash
# Both programs' --version: the version alone on the first line, for scripts, then the same
# licence notice; the window program needs no display for it and writes nothing.
# Usage: version_test.sh LOGOWERK LOGOWERK_CLI
set -uo pipefail
window=$1 cli=$2

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
window_text=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$window" --version 2>&1) ||
    fail "logowerk --version failed: $window_text"
cli_text=$("$cli" --version 2>&1) || fail "logowerk-cli --version failed: $cli_text"
[[ $window_text == "$cli_text" ]] ||
    fail "the two programs differ: [$window_text] and [$cli_text]"
[[ $(head -n 1 <<<"$cli_text") == 1.50 ]] || fail "the first line is not the version: [$cli_text]"
[[ $(sed -n 2p <<<"$cli_text") == "Licence: GPL-3.0-or-later, the GNU General Public License"* ]] ||
    fail "the second line does not name the licence: [$cli_text]"
grep -q 'NO WARRANTY' <<<"$cli_text" || fail "the notice does not disclaim warranty: [$cli_text]"
written=$(find "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" -type f 2>/dev/null)
[[ -z $written ]] || fail "--version wrote files: $written"
((failures == 0)) && echo "both programs name the version and the licence"
exit $((failures > 0))
