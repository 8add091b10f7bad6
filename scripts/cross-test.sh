#!/usr/bin/env bash
# Builds the engine, the game, bubblesim and the tests for another processor with Debian's cross
# compiler and runs the suite under user-mode emulation:
#   scripts/cross-test.sh aarch64|armhf
# Installs what is missing first (scripts/install-deps.sh --cross ARCH). The build goes to
# build/cross-ARCH; ctest options after the architecture are passed on (-R, -E, ...). Each test
# has BUBBLE_CROSS_TEST_SECONDS (default 300) of real time, so that a test the emulator hangs
# in fails instead of stopping the run. (Where the emulator cannot run a second thread or a
# forked child, the tests that need one skip: tests/support/emulator_limits.h.)
set -euo pipefail
source "$(dirname "$0")/env.sh"
arch=${1:-}
shift || true
triplet=$(cross_triplet "$arch") || { echo "usage: $0 aarch64|armhf [ctest options]" >&2; exit 2; }
"$BUBBLE_ROOT/scripts/install-deps.sh" --cross "$arch"

configure_cross_build "$arch"
cmake --build "$BUBBLE_ROOT/build/cross-$arch" -j "$BUBBLE_JOBS"
ctest --test-dir "$BUBBLE_ROOT/build/cross-$arch" --output-on-failure -j "$BUBBLE_JOBS" \
  --timeout "${BUBBLE_CROSS_TEST_SECONDS:-300}" "$@"
echo "All tests passed on $arch ($triplet, under emulation)."
