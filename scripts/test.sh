#!/usr/bin/env bash
# The formatting check, then every test twice: a normal build, then AddressSanitizer + UBSan.
# Both builds treat our warnings as errors (BUBBLE_WERROR=OFF lifts that, say for a newer
# compiler's new warnings); clang-tidy runs on the normal build's sources (scripts/check-tidy.sh
# says how it stays bounded).
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$BUBBLE_ROOT/scripts/install-deps.sh"
werror=-DBUBBLE_WERROR=${BUBBLE_WERROR:-ON}

"$BUBBLE_ROOT/scripts/check-format.sh"

configure_and_build "$BUBBLE_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror"
ctest --test-dir "$BUBBLE_ROOT/build/release" --output-on-failure -j "$BUBBLE_JOBS"
"$BUBBLE_ROOT/build/release/tools/bubblesim/bubblesim" --content "$BUBBLE_ROOT/content" lint --all
"$BUBBLE_ROOT/scripts/check-winnable.sh"  # the strong bot wins every shipped level
"$BUBBLE_ROOT/scripts/check-tidy.sh" --build-dir "$BUBBLE_ROOT/build/release"

# Where the aarch64 cross tools are installed (scripts/install-deps.sh --cross aarch64), a few
# levels must play the same there as here; scripts/cross-compare.sh without levels plays them all.
if cross_tools_installed aarch64; then
  "$BUBBLE_ROOT/scripts/cross-compare.sh" aarch64 1 18 24
else
  echo "Cross-processor comparison: skipped, no aarch64 cross tools (scripts/install-deps.sh --cross aarch64)"
fi

configure_and_build "$BUBBLE_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DBUBBLE_SANITIZE=ON \
  "$werror"
ctest --test-dir "$BUBBLE_ROOT/build/sanitize" --output-on-failure -j "$BUBBLE_JOBS"
"$BUBBLE_ROOT/scripts/fuzz.sh" --smoke  # every fuzz harness for a few seconds
echo "All tests passed in both builds."
