# Sourced by the other scripts: the build folders and the JDK that CMake's FindJNI needs.
BUBBLE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUBBLE_JOBS=${BUBBLE_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [[ -z "${JAVA_HOME:-}" ]] && command -v javac >/dev/null; then
  JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
  export JAVA_HOME
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The compiler cache keys on paths relative to the checkout and not on the build folder, so that
# another clone inside it (scripts/play-check.sh's) reuses what this one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$BUBBLE_ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# script_help: the calling script's header comment, as its --help.
script_help() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; }

# no_arguments ARGS...: for a script that takes none; --help shows its header and exits, any
# other argument gets the usage line and exit status 2.
no_arguments() {
  case ${1:-} in
    "") ;;
    -h|--help) script_help; exit 0 ;;
    *) echo "usage: ${0#"$BUBBLE_ROOT/"} (no arguments; --help says more)" >&2; exit 2 ;;
  esac
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1; shift
  cmake -S "$BUBBLE_ROOT" -B "$dir" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$BUBBLE_JOBS"
}

# shipped_levels: the numbers of the shipped level files, in order, one a line.
shipped_levels() {
  local file name
  for file in "$BUBBLE_ROOT"/content/Level/Level_*.json; do
    name=${file##*/Level_}
    echo "${name%.json}"
  done | sort -n
}

# cross_triplet ARCH: the GNU triplet of a cross target (aarch64 or armhf), or fails.
cross_triplet() {
  case $1 in
    aarch64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    *) return 1 ;;
  esac
}

# configure_cross_build ARCH [cmake options...]: build/cross-ARCH, with the toolchain file of
# cmake/toolchains, no benchmarks; optimised as the native build, without its debugging
# information (the emulated programs are run, not debugged, and it is a third of their compile
# time).
configure_cross_build() {
  local arch=$1; shift
  cmake -S "$BUBBLE_ROOT" -B "$BUBBLE_ROOT/build/cross-$arch" "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$BUBBLE_ROOT/cmake/toolchains/$(cross_triplet "$arch").cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
    -DBUBBLE_BENCH=OFF "$@" >/dev/null
}

# cross_emulator ARCH: the user-mode emulator that runs ARCH's programs here, as the toolchain
# files give it to CMake.
cross_emulator() {
  case $1 in
    aarch64) echo "qemu-aarch64-static -L /usr/aarch64-linux-gnu" ;;
    armhf) echo "qemu-arm-static -L /usr/arm-linux-gnueabihf" ;;
    *) return 1 ;;
  esac
}
