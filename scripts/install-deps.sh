#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, and unpacks Debian's
# box2d 2.4.1 source package, which the build compiles with the project's own options.
# As root it runs apt-get itself; otherwise it prints the exact commands and stops.
#   scripts/install-deps.sh                 what the game, the tools and the tests need
#   scripts/install-deps.sh --cross ARCH    also the cross compiler, the target's libraries and
#                                           user-mode emulation for ARCH (aarch64 or armhf)
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache python3 dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libpugixml-dev
  zlib1g-dev  # bubblesim writes its previews and charts as PNG
  openjdk-17-jdk-headless
  # The formatting and static checks of the test command.
  clang-format clang-tidy
  # The glossary check's English word lists.
  wamerican wbritish
  # The SDL2 backend (desktop window, PNG frames, text, audio) for the tools and their tests;
  # the engine and the game build without it.
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  # Balancing runs on a Dask cluster (tools/cluster/balance.py) and its test.
  python3-distributed
  # The fuzz harnesses (scripts/fuzz.sh): clang with libFuzzer and its sanitizer runtimes.
  clang libclang-rt-dev
  # The window check of the test command (scripts/play-check.sh): a virtual display, and
  # ImageMagick to take and read its screenshot.
  xvfb imagemagick
)
foreign_arch=
if [[ ${1:-} == --cross ]]; then
  case ${2:-} in
    aarch64) foreign_arch=arm64; packages+=(g++-aarch64-linux-gnu qemu-user-static) ;;
    armhf) foreign_arch=armhf; packages+=(g++-arm-linux-gnueabihf qemu-user-static) ;;
    *) echo "usage: $0 [--cross aarch64|armhf]" >&2; exit 2 ;;
  esac
  packages+=("libgtest-dev:$foreign_arch" "libgmock-dev:$foreign_arch" "libpugixml-dev:$foreign_arch"
    "zlib1g-dev:$foreign_arch")
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--cross aarch64|armhf]" >&2; exit 2
fi

box2d_version=2.4.1-3
box2d_parent=/usr/local/src
box2d_source=$box2d_parent/box2d-2.4.1
# The sources of the machine's own release; apt-get source needs them and Debian's images
# come without.
box2d_sources_list=/etc/apt/sources.list.d/bubble-core-src.sources

missing=()
for p in "${packages[@]}"; do
  # One status line per architecture the package is known in.
  [[ $'\n'$(dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null) == *$'\n''install ok installed'* ]] ||
    missing+=("$p")
done
need_arch=false
if [[ -n $foreign_arch && $'\n'$(dpkg --print-foreign-architectures)$'\n' != *$'\n'$foreign_arch$'\n'* ]]; then
  need_arch=true
fi
need_box2d=false
[[ $(head -n1 "$box2d_source/debian/changelog" 2>/dev/null) == *"($box2d_version)"* ]] || need_box2d=true
[[ ${#missing[@]} -eq 0 && $need_arch == false && $need_box2d == false ]] && exit 0

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages or sources. Run as root:" >&2
  [[ $need_arch == true ]] && echo "  dpkg --add-architecture $foreign_arch && apt-get update" >&2
  [[ ${#missing[@]} -gt 0 ]] && echo "  apt-get install -y ${missing[*]}" >&2
  if [[ $need_box2d == true ]]; then
    echo "  (with deb-src lines for $codename in the apt sources, then apt-get update)" >&2
    echo "  mkdir -p $box2d_parent && cd $box2d_parent && apt-get source box2d=$box2d_version" >&2
  fi
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
updated=false
if [[ $need_arch == true ]]; then
  dpkg --add-architecture "$foreign_arch"
  apt-get update
  updated=true
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  apt-get install -y "${missing[@]}" || {
    [[ $updated == false ]] && apt-get update && updated=true
    apt-get install -y "${missing[@]}"
  }
fi
if [[ $need_box2d == true ]]; then
  if [[ $'\n'$(apt-cache showsrc "box2d=$box2d_version" 2>/dev/null) != *$'\nPackage: box2d\n'* ]]; then
    cat >"$box2d_sources_list" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get update
  fi
  rm -rf "$box2d_source"
  mkdir -p "$box2d_parent"
  (cd "$box2d_parent" && apt-get source "box2d=$box2d_version")
fi
