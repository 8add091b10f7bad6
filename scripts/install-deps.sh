#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, and unpacks Debian's
# box2d 2.4.1 source package, which the build compiles with the project's own options.
# As root it runs apt-get itself; otherwise it prints the exact commands and stops.
#   scripts/install-deps.sh                 what the game, the tools and the tests need
#   scripts/install-deps.sh --cross ARCH    also the cross compiler, the target's libraries and
#                                           user-mode emulation for ARCH (aarch64 or armhf)
#   scripts/install-deps.sh --web           also Emscripten, the pugixml and zlib source packages
#                                           it compiles, and the browser tests' Chromium
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache python3 dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libpugixml-dev
  zlib1g-dev  # bubblesim writes its previews and charts as PNG
  openjdk-17-jdk-headless
  # The formatting and static checks of the test command.
  clang-format clang-tidy
  # The glossary check's English word lists, and the MP3 encoder the generated sounds are
  # checked with (scripts/check-content.sh).
  wamerican wbritish lame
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
# Source packages the build compiles itself: name=version, unpacked under /usr/local/src.
sources=(box2d=2.4.1-3)
if [[ ${1:-} == --web ]]; then
  packages+=(emscripten nodejs chromium chromium-driver python3-selenium)
  sources+=(pugixml=1.13-0.2 zlib=1:1.2.13.dfsg-1)
  shift
fi
if [[ ${1:-} == --cross ]]; then
  case ${2:-} in
    aarch64) foreign_arch=arm64; packages+=(g++-aarch64-linux-gnu qemu-user-static) ;;
    armhf) foreign_arch=armhf; packages+=(g++-arm-linux-gnueabihf qemu-user-static) ;;
    *) echo "usage: $0 [--cross aarch64|armhf]" >&2; exit 2 ;;
  esac
  packages+=("libgtest-dev:$foreign_arch" "libgmock-dev:$foreign_arch" "libpugixml-dev:$foreign_arch"
    "zlib1g-dev:$foreign_arch")
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--web] [--cross aarch64|armhf]" >&2; exit 2
fi

source_parent=/usr/local/src
# The sources of the machine's own release; apt-get source needs them and Debian's images
# come without.
deb_src_list=/etc/apt/sources.list.d/bubble-core-src.sources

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
# The folder apt-get source unpacks NAME=VERSION into: NAME-UPSTREAM (no epoch, no revision).
source_folder() {
  local upstream=${1#*=}
  upstream=${upstream#*:}
  echo "$source_parent/${1%%=*}-${upstream%-*}"
}
missing_sources=()
for s in "${sources[@]}"; do
  # (No grep -q in a pipe: under pipefail its early exit can fail the command before it.)
  [[ $(head -n1 "$(source_folder "$s")/debian/changelog" 2>/dev/null) == *"(${s#*=})"* ]] ||
    missing_sources+=("$s")
done
[[ ${#missing[@]} -eq 0 && $need_arch == false && ${#missing_sources[@]} -eq 0 ]] && exit 0

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages or sources. Run as root:" >&2
  [[ $need_arch == true ]] && echo "  dpkg --add-architecture $foreign_arch && apt-get update" >&2
  [[ ${#missing[@]} -gt 0 ]] && echo "  apt-get install -y ${missing[*]}" >&2
  if [[ ${#missing_sources[@]} -gt 0 ]]; then
    echo "  (with deb-src lines for $codename in the apt sources, then apt-get update)" >&2
    echo "  mkdir -p $source_parent && cd $source_parent && apt-get source ${missing_sources[*]}" >&2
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
for s in "${missing_sources[@]}"; do
  # (showsrc takes no version: the version is looked for in what it lists.)
  if [[ $'\n'$(apt-cache showsrc "${s%%=*}" 2>/dev/null)$'\n' != *$'\nVersion: '"${s#*=}"$'\n'* ]]; then
    cat >"$deb_src_list" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get update
  fi
  rm -rf "$(source_folder "$s")"
  mkdir -p "$source_parent"
  (cd "$source_parent" && apt-get source "$s")
done
