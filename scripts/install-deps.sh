#!/usr/bin/env bash
# Installs what building, running and testing Logowerk needs on Debian 12, and only what is
# missing, so a second run costs a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  liblhasa-dev zlib1g-dev
  xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
  fonts-dejavu-core qt6-translations-l10n
  clang libclang-rt-14-dev
  dpkg-dev file man-db groff-base python3-debian
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
