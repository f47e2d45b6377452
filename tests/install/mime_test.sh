#!/usr/bin/env bash
# Builds a MIME database of its own from the package given as $1 with update-mime-database and
# checks, as a desktop would see them, that EPA files are recognised by name in any case and
# AWBM pictures by their signature or their name.
set -uo pipefail
package=$1
type=application/x-logowerk-epa
awbm=image/x-awbm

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
globs=$(grep -F ":$awbm:" "$work/mime/globs2")
[[ $globs == "50:$awbm:*.awbm" ]] || fail "globs2 holds [$globs], expected one case-insensitive *.awbm"

# name ; content ; expected type (gio reads only this folder's database). An AWBM picture is
# told by its first four bytes; a file named *.epa stays an EPA file whatever it holds, and the
# thumbnailer and the window tell the two apart by the signature again.
cases=(
    "logo.epa;zeros;$type"
    "LOGO.EPA;zeros;$type"
    "Logo.Epa;zeros;$type"
    "awardepa.ePa;zeros;$type"
    "logo.epa.bak;zeros;application/octet-stream"
    "logoepa;zeros;application/octet-stream"
    "picture.awbm;zeros;$awbm"
    "PICTURE.AWBM;zeros;$awbm"
    "AwardBmp.bmp.bin;awbm;$awbm"
    "module;awbm;$awbm"
    "awbm-named.epa;awbm;$type"
)
for case in "${cases[@]}"; do
    IFS=';' read -r name content expected <<<"$case"
    if [[ $content == awbm ]]; then
        { printf 'AWBM\x88\x00\x54\x00'; head -c 5760 /dev/zero; } >"$work/files/$name"
    else
        head -c 2367 /dev/zero >"$work/files/$name"
    fi
    got=$(XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$work \
        gio info -a standard::content-type "$work/files/$name" | sed -n 's/.*content-type: //p')
    [[ $got == "$expected" ]] || fail "$name is seen as [$got], expected $expected"
done
((failures == 0)) && echo "MIME package recognised as expected"
exit $((failures > 0))
