# Sourced by the other scripts: the build folders and the JDK that CMake's FindJNI needs.
BUBBLE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUBBLE_JOBS=${BUBBLE_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [[ -z "${JAVA_HOME:-}" ]] && command -v javac >/dev/null; then
  JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
  export JAVA_HOME
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1; shift
  cmake -S "$BUBBLE_ROOT" -B "$dir" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$BUBBLE_JOBS"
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
