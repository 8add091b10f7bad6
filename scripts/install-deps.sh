#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev rapidjson-dev libpugixml-dev
  zlib1g-dev  # bubblesim writes its previews and charts as PNG
  openjdk-17-jdk-headless
  # The formatting and static checks of the test command.
  clang-format clang-tidy
  # The SDL2 backend (desktop window, PNG frames, text, audio) for the tools and their tests;
  # the engine and the game build without it.
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
