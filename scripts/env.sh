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
