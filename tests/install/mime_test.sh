#!/usr/bin/env bash
# Builds a MIME database of its own from the package given as $1 with update-mime-database and
# checks that EPA files are recognised by name in any case, as a desktop would see them.
set -uo pipefail
package=$1
type=application/x-logowerk-epa

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages" "$work/files"
cp "$package" "$work/mime/packages/"
if ! update-mime-database "$work/mime" 2>"$work/errors"; then
    cat "$work/errors"
    echo "FAIL: update-mime-database rejected $package"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Exactly one glob, at the default weight and without the case-sensitive flag.
globs=$(grep -F ":$type:" "$work/mime/globs2")
[[ $globs == "50:$type:*.epa" ]] || fail "globs2 holds [$globs], expected one case-insensitive *.epa"
grep -q '<comment>EPA</comment>' "$work/mime/$type.xml" || fail "the type is not described as EPA"

# name ; expected type (gio reads only this folder's database)
cases=(
    "logo.epa;$type"
    "LOGO.EPA;$type"
    "Logo.Epa;$type"
    "awardepa.ePa;$type"
    "logo.epa.bak;application/octet-stream"
    "logoepa;application/octet-stream"
)
for case in "${cases[@]}"; do
    IFS=';' read -r name expected <<<"$case"
    head -c 2367 /dev/zero >"$work/files/$name"
    got=$(XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$work \
        gio info -a standard::content-type "$work/files/$name" | sed -n 's/.*content-type: //p')
    [[ $got == "$expected" ]] || fail "$name is seen as [$got], expected $expected"
done
((failures == 0)) && echo "MIME package recognised as expected"
exit $((failures > 0))
