#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing (sudo when not root).
#   scripts/install-deps.sh        everything: the game, its tests, benchmarks and package checks
#   scripts/install-deps.sh play   only what building and playing the game needs
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libjpeg-dev libsqlite3-dev libcurl4-openssl-dev libfontconfig-dev
  nlohmann-json3-dev libspdlog-dev libwebp-dev fonts-dejavu-core xdg-utils
)
if [[ "${1:-}" != play ]]; then
  packages+=(git clang-format python3 libgtest-dev libgmock-dev libbenchmark-dev
    dpkg-dev fakeroot desktop-file-utils appstream)
fi
if [[ "${GLIM_WITH_BENCH_PEERS:-0}" == 1 ]]; then packages+=(libopencv-imgproc-dev); fi
# The fuzz targets: Debian's clang with its libFuzzer and sanitizer runtimes.
if [[ "${GLIM_WITH_FUZZ:-0}" == 1 ]]; then packages+=(clang libclang-rt-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then exit 0; fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
