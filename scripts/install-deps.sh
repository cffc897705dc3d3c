#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing the game needs.
# This is the one list of the project's system dependencies.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libspng-dev libturbojpeg0-dev
    libsdl2-dev libegl-mesa0 libgl1-mesa-dri
    libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
    libvorbis-dev libfluidsynth-dev timgm6mb-soundfont
    libcairo2-dev libpango1.0-dev fonts-dejavu-core
    libx11-dev libxtst-dev xvfb xauth xfonts-base
)

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
