#!/usr/bin/env bash
# Completes logowerk-cli command lines with the completion script given as $1 and compares the
# offered words with the expected ones, in a folder of sample files of its own.
set -uo pipefail
script=$1

bash -n "$script" || { echo "FAIL: $script does not parse"; exit 1; }
# shellcheck source=/dev/null
source "$script" || { echo "FAIL: sourcing $script failed"; exit 1; }
registered=$(complete -p logowerk-cli 2>&1)
if [[ $registered != "complete -F _logowerk_cli logowerk-cli" ]]; then
    echo "FAIL: completion not registered for logowerk-cli: $registered"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.epa B.EPA c.bmp D.BMP e.png F.PnG x.txt 'my logo.epa' '[x].epa'
mkdir sub

all_epa='B.EPA,[x].epa,a.epa,my logo.epa,sub'
all_bmp='D.BMP,c.bmp,sub'
all_files="B.EPA,D.BMP,F.PnG,[x].epa,a.epa,c.bmp,e.png,my logo.epa,sub,x.txt"

# words before the cursor ; word at the cursor ; expected offers, comma-separated, sorted
cases=(
    " ; ; bmp2epa,epa2bmp,extract,import,info,insert,render,thumbnail"
    " ; e ; epa2bmp,extract"
    " ; in ; info,insert"
    " ; --v ; --version"
    " ; - ; --help,--version"
    "--help ; i ; import,info,insert"
    "info ; ; $all_epa"
    "info ; m ; my logo.epa"
    "info ; [ ; [x].epa"
    "info a.epa ; ; "
    "bmp2epa ; ; $all_bmp"
    "bmp2epa c.bmp ; ; $all_epa"
    "bmp2epa --negative c.bmp ; ; $all_epa"
    "bmp2epa c.bmp a.epa ; ; "
    "bmp2epa ; -- ; --negative,--output-dir"
    "bmp2epa --output-dir ; ; sub"
    "bmp2epa --output-dir sub c.bmp ; ; $all_bmp"
    "bmp2epa c.bmp D.BMP --output-dir sub ; ; $all_bmp"
    "epa2bmp ; -- ; --output-dir"
    "epa2bmp --output-dir sub a.epa ; ; $all_epa"
    "render --output-dir=sub a.epa ; ; $all_epa"
    "epa2bmp ; ; $all_epa"
    "epa2bmp a.epa ; ; $all_bmp"
    "render ; ; $all_epa"
    "render --scale 4 ; ; $all_epa"
    "render --scale ; 1 ; 1,10,11,12,13,14,15,16"
    "render --gap F0F0F0 a.epa ; ; F.PnG,e.png,sub"
    "render ; --g ; --gap,--grid"
    "render --post ; ; $all_files"
    "render --post --output-dir sub bios.bin ; ; $all_files"
    "render a.epa ; --p ; --post"
    "render --post ; --b ; --bios"
    "render --post --bios ; 6 ; 6.0,6.00PG"
    "render --post --bios 6.00PG ; ; $all_files"
    "import ; ; $all_files"
    "import ; -- ; --awbm,--black-background,--colors,--dither,--fit,--full-screen,--invert,--mono,--short,--size,--threshold"
    "import --awbm --colors ; ; 16,256"
    "import --awbm --size ; 1 ; 136x126,136x84"
    "import --awbm --size 640x480 photo ; ; $all_files"
    "import --fit ; c ; contain,cover"
    "import --fit cover --threshold 100 photo ; ; B.EPA,D.BMP,[x].epa,a.epa,c.bmp,my logo.epa,sub"
    "extract ; ; $all_files"
    "extract --index 2 image.bin ; ; $all_epa"
    "extract ; -- ; --index,--json,--list,--slot"
    "extract --slot ; f ; full-screen"
    "extract --slot full-screen ; ; $all_files"
    "insert ; ; $all_files"
    "insert bios.bin ; ; $all_files"
    "insert bios.bin a.epa ; ; $all_files"
    "insert bios.bin a.epa new.bin ; ; "
    "insert ; -- ; --awbm,--black-background,--colors,--dither,--exact,--fit,--force,--invert,--mono,--short,--size,--slot,--threshold"
    "insert --size ; 1 ; 136x126,136x84"
    "insert --dither bios.bin photo.jpg ; ; $all_files"
    "insert --slot ; ; full-screen,logo"
    "insert --slot logo bios.bin ; ; $all_files"
    "info ; -- ; --json"
    "thumbnail ; ; $all_epa"
    "thumbnail ; -- ; --size"
    "thumbnail --size ; 1 ; 1024,128"
    "thumbnail --size 256 a.epa ; ; F.PnG,e.png,sub"
    "import --awbm --size ; ; 136x126,136x84,640x480"
)

failures=0
for case in "${cases[@]}"; do
    IFS=';' read -r before current expected <<<"$case"
    read -ra words <<<"$before"
    current=${current# }
    current=${current% }
    expected=${expected# }
    COMP_WORDS=(logowerk-cli "${words[@]}" "$current")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _logowerk_cli
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort -u | paste -sd, -)
    if [[ $got != "$expected" ]]; then
        echo "FAIL: logowerk-cli${before:+ $before}|$current| offered [$got], expected [$expected]"
        failures=$((failures + 1))
    fi
done
((failures == 0)) && echo "all ${#cases[@]} completions as expected"
exit $((failures > 0))
