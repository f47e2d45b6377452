#!/usr/bin/env bash
# Proves that the README holds on a fresh Debian 12: makes a minimal Debian root with
# debootstrap from the archive this machine's apt uses, copies the committed tree into it and
# runs there, as root, what the README tells a user: the dependency step, the build, the
# package step, installing the package, a start of both installed programs (the window under
# an Xvfb inside the root, until its window is mapped), the licence, file types and thumbnailer
# it brings, desktop-file-validate on the installed entry, and removing the package. Nothing of this machine's installed packages is visible in
# there. The test suite is not run inside: it runs outside already.
# Usage: scripts/check-fresh-machine.sh [--cores N] [--keep]
#   --cores N  run inside the root on N cores only, as a machine of N cores would (default: all)
#   --keep    leave the root in place afterwards (its path is printed)
# Needs root (debootstrap, chroot, mounts); installs debootstrap when it is missing.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=""
keep=0
while [ $# -gt 0 ]; do
    case $1 in
        --cores) jobs=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        *) echo "usage: $0 [--cores N] [--keep]" >&2; exit 2 ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
start=$(date +%s)
say() { printf 'fresh machine [%4ds]: %s\n' "$(($(date +%s) - start))" "$*"; }

if ! command -v debootstrap >/dev/null 2>&1; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

# The archive this machine's apt uses: the first source that serves bookworm, and the one
# that serves bookworm-security, in either of apt's two formats.
sources() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && cat "$f"
    done
    return 0
}
# Prints the URI of the first Debian source whose suites include $1.
uri_for_suite() {
    sources | awk -v suite="$1" '
        /^[[:space:]]*#/ { next }
        /^deb[[:space:]]/ {
            i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            if ($(i + 1) == suite) { print $i; exit }
            next
        }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (k = 2; k <= NF; k++) if ($k == suite && uri != "") { print uri; exit } }
        /^[[:space:]]*$/ { uri = "" }'
}
mirror=$(uri_for_suite bookworm)
security=$(uri_for_suite bookworm-security)
[ -n "$mirror" ] || { echo "no apt source for bookworm on this machine" >&2; exit 1; }

work=$(mktemp -d /var/tmp/logowerk-fresh.XXXXXX)
chroot_dir=$work/root
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    if [ "$keep" = 1 ]; then
        echo "the root stays in $chroot_dir"
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT

say "debootstrap --variant=minbase bookworm from $mirror"
if ! debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -n 30 "$work/debootstrap.log"
    echo "debootstrap failed" >&2
    exit 1
fi
{
    echo "Types: deb"
    echo "URIs: $mirror"
    echo "Suites: bookworm bookworm-updates"
    echo "Components: main"
    echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    if [ -n "$security" ]; then
        echo
        echo "Types: deb"
        echo "URIs: $security"
        echo "Suites: bookworm-security"
        echo "Components: main"
        echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    fi
} >"$chroot_dir/etc/apt/sources.list.d/debian.sources"
rm -f "$chroot_dir/etc/apt/sources.list"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf" 2>/dev/null || true

mount -t proc proc "$chroot_dir/proc" && mounted+=("$chroot_dir/proc")
mount -t sysfs sysfs "$chroot_dir/sys" && mounted+=("$chroot_dir/sys")
mount --rbind /dev "$chroot_dir/dev" && mount --make-rslave "$chroot_dir/dev" && mounted+=("$chroot_dir/dev")
mount -t tmpfs tmpfs "$chroot_dir/tmp" && mounted+=("$chroot_dir/tmp")

# The committed tree, as a user gets it from a clone.
mkdir -p "$chroot_dir/root/logowerk"
git -C "$root_dir" archive --format=tar HEAD | tar -x -C "$chroot_dir/root/logowerk"

cat >"$chroot_dir/root/readme-steps.sh" <<'STEPS'
#!/bin/bash
# What the README tells a user, step by step, on a fresh machine.
set -euo pipefail
step() { echo "--- $*"; }
cd /root/logowerk
step "./scripts/install-deps.sh"
./scripts/install-deps.sh >/root/install-deps.log 2>&1 || { tail -n 40 /root/install-deps.log; exit 1; }
step "./scripts/build.sh"
./scripts/build.sh >/root/build.log 2>&1 || { tail -n 40 /root/build.log; exit 1; }
step "cmake --build build --target package"
cmake --build build --target package >/root/package.log 2>&1 || { tail -n 40 /root/package.log; exit 1; }
step "apt install ./build/logowerk_1.50_$(dpkg --print-architecture).deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./build/logowerk_1.50_$(dpkg --print-architecture).deb" \
    >/root/apt.log 2>&1 || { tail -n 40 /root/apt.log; exit 1; }
step "logowerk-cli --version and logowerk --version"
version=$(logowerk-cli --version)
[ "$(echo "$version" | head -n 1)" = 1.50 ] || { echo "logowerk-cli --version printed [$version]"; exit 1; }
echo "$version" | grep -q '^Licence: GPL-3.0-or-later' || { echo "logowerk-cli --version names no licence: [$version]"; exit 1; }
[ "$(logowerk --version)" = "$version" ] || { echo "logowerk --version printed [$(logowerk --version)]"; exit 1; }
step "the copyright file"
head -n 1 /usr/share/doc/logowerk/copyright | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "no machine-readable /usr/share/doc/logowerk/copyright"; exit 1; }
step "the file types: EPA by name, AWBM by signature"
files=$(mktemp -d)
head -c 2367 /dev/zero >"$files/logo.epa"
{ printf 'AWBM\x08\x00\x04\x00'; head -c 16 /dev/zero; } >"$files/picture"
for pair in "logo.epa application/x-logowerk-epa" "picture image/x-awbm"; do
    set -- $pair
    type=$(gio info -a standard::content-type "$files/$1" | sed -n 's/.*content-type: //p')
    [ "$type" = "$2" ] || { echo "$1 is seen as [$type], expected $2"; exit 1; }
done
step "the thumbnailer, run as a file manager runs it"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/thumbnailers/logowerk.thumbnailer)
# The line holds no quotes, so the Desktop Entry rules split it at its blanks.
command=$(echo "$exec_line" | sed -e "s|%i|$files/logo.epa|" -e "s|%o|$files/thumb.png|" -e 's|%s|256|')
$command || { echo "the thumbnailer failed: $command"; exit 1; }
[ "$(od -An -tx1 -j 16 -N 8 "$files/thumb.png" | tr -d ' ')" = 00000100000000ed ] ||
    { echo "the thumbnail is not a PNG of 256 x 237 pixels"; exit 1; }
step "logowerk under Xvfb until its window is mapped"
home=$(mktemp -d)
mkdir -p "$home/config" "$home/data" "$home/cache"
mkdir -m 700 "$home/runtime"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
[ -s "$home/display" ] || { cat "$home/xvfb.log"; echo "Xvfb did not start"; exit 1; }
display=:$(head -n 1 "$home/display")
DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime logowerk >"$home/app.log" 2>&1 &
app=$!
if ! DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Logowerk$' >/dev/null; then
    cat "$home/app.log"
    echo "the window of the installed logowerk was not mapped within 60 seconds"
    exit 1
fi
kill "$app" "$xvfb"
wait 2>/dev/null || true
step "desktop-file-validate"
desktop-file-validate /usr/share/applications/org.logowerk.Logowerk.desktop
step "apt remove logowerk"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq logowerk >/root/apt.log 2>&1 || { tail -n 40 /root/apt.log; exit 1; }
if [ -e /usr/bin/logowerk ] || [ -e /usr/bin/logowerk-cli ] ||
    [ -e /usr/share/thumbnailers/logowerk.thumbnailer ] || [ -e /usr/share/doc/logowerk/copyright ]; then
    echo "the package's files are still there after apt remove"
    exit 1
fi
if grep -q ':image/x-awbm:' /usr/share/mime/globs2; then
    echo "the MIME database still knows the AWBM type after apt remove"
    exit 1
fi
echo "--- every step of the README passed"
STEPS
chmod +x "$chroot_dir/root/readme-steps.sh"

pin=()
if [ -n "$jobs" ]; then
    pin=(taskset -c "0-$((jobs - 1))")
fi
say "running the README's steps inside the root on ${jobs:-$(nproc)} cores"
status=0
"${pin[@]}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM=dumb \
    chroot "$chroot_dir" /root/readme-steps.sh 2>&1 |
    while IFS= read -r line; do say "$line"; done || status=$?
if [ "$status" -ne 0 ]; then
    say "FAILED"
    exit 1
fi
say "passed"
