#!/usr/bin/env bash
# Validates each metainfo file given with appstreamcli, pedantic hints included, and fails on
# any issue but one: the component ID keeps its capital letter (org.logowerk.Logowerk), because
# it is also the name of the desktop entry and the icon that the installed files and the
# per-user registration share.
# Usage: metainfo_test.sh METAINFO...
set -uo pipefail

failures=0
for file in "$@"; do
    output=$(appstreamcli validate --no-net --strict --pedantic "$file" 2>&1)
    status=$?
    issues=$(grep -E '^[EWIP]: ' <<<"$output" | grep -v ': cid-contains-uppercase-letter ')
    if ((status != 0)) || [[ -n $issues ]]; then
        printf '%s\n' "$output"
        echo "FAIL: $file does not validate (status $status)"
        failures=$((failures + 1))
    fi
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$file" ||
        { echo "FAIL: $file names no GPL-3.0-or-later licence"; failures=$((failures + 1)); }
done
((failures == 0)) && echo "$# metainfo files valid"
exit $((failures > 0))
