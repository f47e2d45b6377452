#!/usr/bin/env bash
# Configures the project into a folder of its own with -DBUILD_TESTING=OFF, as distribution
# builds do, and checks that it holds no test and builds nothing that links GoogleTest, while
# both programs are still built.
# Usage: build_testing_off_test.sh CMAKE CTEST SOURCE_DIR
set -uo pipefail
cmake=$1 ctest=$2 source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if ! "$cmake" -S "$source" -B "$work/build" "${generator[@]}" -DBUILD_TESTING=OFF \
    -DLOGOWERK_BUILD_BENCH=OFF >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL: the configure with BUILD_TESTING=OFF failed"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
tests=$("$ctest" --test-dir "$work/build" -N | sed -n 's/^Total Tests: //p')
[[ $tests == 0 ]] || fail "ctest lists [$tests] tests, expected none"
rules=$(find "$work/build" -name build.ninja -o -name Makefile -o -name '*.make' | head -n 1)
[[ -n $rules ]] || fail "the configure wrote no build rules"
if grep -rqil 'gtest\|gmock' "$work/build" --include=build.ninja --include='*.make' --include=Makefile; then
    fail "a target links GoogleTest: $(grep -rli 'gtest\|gmock' "$work/build" --include=build.ninja --include='*.make' | head -n 3)"
fi
for program in logowerk logowerk-cli; do
    grep -rqE "(^|[/ ])$program(:| |$)" "$work/build" --include=build.ninja --include=Makefile ||
        fail "$program is not built any more"
done
((failures == 0)) && echo "BUILD_TESTING=OFF builds both programs and no test"
exit $((failures > 0))
