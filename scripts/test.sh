#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then AddressSanitizer + UBSan.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$BUBBLE_ROOT/scripts/install-deps.sh"

configure_and_build "$BUBBLE_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$BUBBLE_ROOT/build/release" --output-on-failure -j "$BUBBLE_JOBS"

# Where the aarch64 cross tools are installed (scripts/install-deps.sh --cross aarch64), a few
# levels must play the same there as here; scripts/cross-compare.sh without levels plays them all.
if cross_tools_installed aarch64; then
  "$BUBBLE_ROOT/scripts/cross-compare.sh" aarch64 1 18 24
else
  echo "Cross-processor comparison: skipped, no aarch64 cross tools (scripts/install-deps.sh --cross aarch64)"
fi

configure_and_build "$BUBBLE_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DBUBBLE_SANITIZE=ON
ctest --test-dir "$BUBBLE_ROOT/build/sanitize" --output-on-failure -j "$BUBBLE_JOBS"
echo "All tests passed in both builds."
