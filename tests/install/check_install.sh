#!/usr/bin/env bash
# Installs the build folder into a temporary DESTDIR with the prefix /usr and checks that
# exactly the expected files arrive, with sensible modes and well-formed contents.
# Usage: check_install.sh CMAKE BUILD_DIR EXPECTED_PATH...   (paths relative to the prefix)
set -uo pipefail
cmake=$1 build=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! DESTDIR=$work/root "$cmake" --install "$build" --prefix /usr >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL: cmake --install failed"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

root=$work/root/usr
expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
got=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
if [[ $got != "$expected" ]]; then
    fail "installed files differ from the expected ones (< expected, > installed):"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got") | grep '^[<>]'
fi

# Big-endian 32-bit number at byte offset $2 of file $1.
be32() { od -An -tu1 -j "$2" -N 4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }

for path in "$@"; do
    file=$root/$path
    [[ -f $file ]] || continue
    mode=$(stat -c %a "$file")
    case $path in
        bin/*) [[ $mode == 755 ]] || fail "$path has mode $mode, expected 755" ;;
        *) [[ $mode == 644 ]] || fail "$path has mode $mode, expected 644" ;;
    esac
    case $path in
        share/icons/hicolor/*x*/apps/*.png)
            size=${path#share/icons/hicolor/}
            size=${size%%x*}
            signature=$(od -An -tx1 -N 8 "$file" | tr -d ' ')
            [[ $signature == 89504e470d0a1a0a ]] || fail "$path is not a PNG file"
            width=$(be32 "$file" 16) height=$(be32 "$file" 20)
            [[ $width == "$size" && $height == "$size" ]] ||
                fail "$path is $width x $height pixels, expected $size x $size"
            ;;
        share/doc/logowerk/screenshots/*.png)
            [[ $(od -An -tx1 -N 8 "$file" | tr -d ' ') == 89504e470d0a1a0a ]] || fail "$path is not a PNG file"
            (($(be32 "$file" 16) >= 300 && $(be32 "$file" 20) >= 200)) || fail "$path is too small for a window"
            ;;
        share/doc/logowerk/copyright)
            [[ $(head -n 1 "$file") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
                fail "$path is not a machine-readable copyright file"
            ;;
        *.svg)
            grep -q '<svg' "$file" || fail "$path holds no SVG picture"
            grep -q '<path\|<rect\|<polygon\|<ellipse\|<circle' "$file" || fail "$path draws nothing"
            ;;
        *.gz) gzip -t "$file" 2>/dev/null || fail "$path is not a valid gzip file" ;;
    esac
done
# The installed logowerk-cli renders, and finds its picture module relative to itself, so that
# import works from the installed layout (here under DESTDIR) and not only from the build folder.
if [[ -x $root/bin/logowerk-cli ]]; then
    { printf 'BM'; head -c 2580 /dev/zero; } >"$work/in.bmp" # a size the tool accepts
    if ! "$root/bin/logowerk-cli" bmp2epa "$work/in.bmp" "$work/logo.epa" >"$work/cli.log" 2>&1 ||
        ! "$root/bin/logowerk-cli" render "$work/logo.epa" "$work/logo.png" >>"$work/cli.log" 2>&1; then
        fail "the installed logowerk-cli cannot render: $(cat "$work/cli.log")"
    elif [[ $(od -An -tx1 -N 8 "$work/logo.png" | tr -d ' ') != 89504e470d0a1a0a ]]; then
        fail "the installed logowerk-cli rendered no PNG file"
    elif ! "$root/bin/logowerk-cli" import "$work/logo.png" "$work/again.epa" >>"$work/cli.log" 2>&1 ||
        [[ $(stat -c %s "$work/again.epa") != 2367 ]]; then
        fail "the installed logowerk-cli cannot import: $(cat "$work/cli.log")"
    fi
fi
((failures == 0)) && echo "all $# files installed as expected"
exit $((failures > 0))
