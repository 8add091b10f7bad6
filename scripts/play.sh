#!/usr/bin/env bash
# Builds everything and runs the game.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$BUBBLE_ROOT/scripts/install-deps.sh"
configure_and_build "$BUBBLE_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$BUBBLE_ROOT/build/release/tools/engine_demo" "$@"
