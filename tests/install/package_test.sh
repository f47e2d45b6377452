#!/usr/bin/env bash
# Builds the Debian package from the build folder, installs it system-wide, checks that the
# installed programs run (the window under a private Xvfb), and removes the package again.
# Usage: package_test.sh CPACK BUILD_DIR
# Exits 77 (skipped) unless running as root with CI=true or LOGOWERK_PACKAGE_TEST=1, and when a
# logowerk package is already installed, which this test must not replace.
set -uo pipefail
cpack=$1 build=$2

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[[ $(id -u) == 0 ]] || skip "installs a package system-wide, needs root"
[[ ${CI:-} == true || ${LOGOWERK_PACKAGE_TEST:-} == 1 ]] ||
    skip "set LOGOWERK_PACKAGE_TEST=1 (or CI=true) to install the package system-wide"
if [[ $(dpkg-query -W -f='${db:Status-Status}' logowerk 2>/dev/null) == installed ]]; then
    skip "a logowerk package is already installed on this machine"
fi

work=$(mktemp -d)
installed=0 xvfb_pid="" app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    ((installed)) && dpkg -r logowerk >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
die() {
    echo "FAIL: $*"
    exit 1
}

# 1. Build the package into a folder of its own.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    die "cpack failed"
fi
deb=$work/package/logowerk_1.50_$(dpkg --print-architecture).deb
[[ -f $deb ]] || die "no $(basename "$deb") was made: $(ls "$work/package")"
[[ $(dpkg-deb -f "$deb" Package Version Section) == $'Package: logowerk\nVersion: 1.50\nSection: graphics' ]] ||
    die "wrong package fields: $(dpkg-deb -f "$deb" Package Version Section)"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* && $depends == *libqt6* ]] || die "library dependencies were not computed: [$depends]"

# 2. Install it; dpkg runs the MIME and desktop database triggers at the end.
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; die "dpkg -i failed"; }
installed=1
version=$(/usr/bin/logowerk-cli --version) || die "logowerk-cli --version failed"
[[ $(head -n 1 <<<"$version") == 1.50 && $version == *"Licence: GPL-3.0-or-later"* ]] ||
    die "logowerk-cli --version printed [$version]"
[[ $(head -n 1 /usr/share/doc/logowerk/copyright) == Format:* ]] || die "no copyright file in the package"
[[ -f /usr/share/thumbnailers/logowerk.thumbnailer ]] || die "no thumbnailer entry in the package"
# render writes PNG files; import loads the picture module from the package's library folder.
{ printf 'BM'; head -c 2580 /dev/zero; } >"$work/in.bmp"
/usr/bin/logowerk-cli bmp2epa "$work/in.bmp" "$work/logo.epa" &&
    /usr/bin/logowerk-cli render "$work/logo.epa" "$work/logo.png" ||
    die "the installed logowerk-cli cannot render"
[[ $(od -An -tx1 -N 8 "$work/logo.png" | tr -d ' ') == 89504e470d0a1a0a ]] ||
    die "the installed logowerk-cli rendered no PNG file"
/usr/bin/logowerk-cli import "$work/logo.png" "$work/again.epa" ||
    die "the installed logowerk-cli cannot import"
if [[ -f /usr/share/mime/globs2 ]]; then
    grep -q ':application/x-logowerk-epa:\*\.epa$' /usr/share/mime/globs2 ||
        die "the system MIME database does not know *.epa after installing"
    grep -q ':image/x-awbm:\*\.awbm$' /usr/share/mime/globs2 ||
        die "the system MIME database does not know *.awbm after installing"
fi

# 3. Start the window program on a display of its own, with a throw-away home.
home=$work/home
mkdir -p "$home/config" "$home/data" "$home/cache"
mkdir -m 700 "$home/runtime"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; die "Xvfb did not start"; }
display=:$(head -n 1 "$work/display")
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" HOME="$home" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" /usr/bin/logowerk >"$work/app.log" 2>&1 &
app_pid=$!
if ! DISPLAY=$display timeout 30 xdotool search --sync --name '^Logowerk$' >/dev/null; then
    cat "$work/app.log"
    die "the window of /usr/bin/logowerk did not appear within 30 seconds"
fi
kill -0 "$app_pid" 2>/dev/null || die "/usr/bin/logowerk ended on its own"
# The installed program registers itself, not some build folder.
entry=$home/data/applications/org.logowerk.Logowerk.desktop
grep -q '^Exec=.*/usr/bin/logowerk' "$entry" 2>/dev/null ||
    die "the per-user desktop entry does not run /usr/bin/logowerk: $(grep '^Exec' "$entry" 2>&1)"
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""

# 4. Remove it again, leaving nothing behind.
dpkg -r logowerk >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; die "dpkg -r failed"; }
installed=0
[[ ! -e /usr/bin/logowerk && ! -e /usr/bin/logowerk-cli ]] || die "the programs are still there after dpkg -r"
if [[ -f /usr/share/mime/globs2 ]] && grep -q ':application/x-logowerk-epa:\|:image/x-awbm:' /usr/share/mime/globs2; then
    die "the system MIME database still knows the EPA or AWBM type after removing"
fi
[[ ! -e /usr/share/thumbnailers/logowerk.thumbnailer ]] || die "the thumbnailer entry is still there after dpkg -r"
echo "package built, installed, started and removed"
