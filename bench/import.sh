#!/usr/bin/env bash
# The import's figures on real photos: installs the photos Debian ships (python3-skimage) and
# libimagequant, builds the benchmarks in Release and runs the import's (time and distance
# side by side), then the distance table of logowerk_import_figures on the photos and on more
# pictures, photos and drawings, that Debian packages ship. Extra arguments go to the
# benchmark program, e.g. bench/import.sh --benchmark_repetitions=3
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${LOGOWERK_BENCH_BUILD:-${TMPDIR:-/tmp}/logowerk-bench}"
missing=()
for p in python3-skimage libimagequant-dev; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" = installed ] ||
    missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DLOGOWERK_BUILD_GUI=OFF -DLOGOWERK_BUILD_TESTS=OFF -DLOGOWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${LOGOWERK_BUILD_JOBS:-6}" \
      --target logowerk_bench logowerk_import_figures
"$build/bench/logowerk_bench" \
  --benchmark_filter='OfPhoto|LargestAwbm|PreviewFromWorkingCopy|QuantizePhoto' "$@"
skimage=/usr/lib/python3/dist-packages/skimage/data
pictures=()
for p in "$skimage"/{astronaut,coffee,chelsea,rocket.jpg,motorcycle_left,retina.jpg,hubble_deep_field.jpg,ihc,camera,logo,color} \
         /usr/share/matplotlib/mpl-data/sample_data/{grace_hopper.jpg,logo2.png} \
         /usr/share/icons/Adwaita/512x512/places/folder-pictures.png \
         /usr/share/icons/Adwaita/512x512/devices/{input-gaming,printer-network}.png; do
  [[ $p == *.* ]] || p="$p.png"
  [ -f "$p" ] && pictures+=("$p")
done
echo
"$build/bench/logowerk_import_figures" "${pictures[@]}"
