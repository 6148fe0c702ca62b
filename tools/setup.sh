#!/usr/bin/env bash
# Installs every Debian package the engine, its tools and its tests need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format ccache clang libclang-rt-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  liblua5.1-0-dev libzip-dev zip unzip libstb-dev
  libogg-dev libtheora-dev libvorbis-dev libxmp-dev
  libsfml-dev libgtest-dev libgmock-dev
  libfreetype-dev fonts-dejavu-core
  librsvg2-bin sox libsox-fmt-all ffmpeg
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
