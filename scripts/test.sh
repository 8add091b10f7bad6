#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then AddressSanitizer + UBSan.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$BUBBLE_ROOT/scripts/install-deps.sh"

configure_and_build "$BUBBLE_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$BUBBLE_ROOT/build/release" --output-on-failure -j "$BUBBLE_JOBS"
"$BUBBLE_ROOT/build/release/tools/bubblesim/bubblesim" --content "$BUBBLE_ROOT/content" lint --all

configure_and_build "$BUBBLE_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DBUBBLE_SANITIZE=ON
ctest --test-dir "$BUBBLE_ROOT/build/sanitize" --output-on-failure -j "$BUBBLE_JOBS"
echo "All tests passed in both builds."
