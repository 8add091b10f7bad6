#!/usr/bin/env bash
# The game in a web page: the WebAssembly build of the same game/ and content/ (Emscripten,
# build/web), served on a local port, tested in headless Chromium, and its frame cost measured.
#   scripts/web.sh build               builds build/web/web/bubbles.html and what it loads
#   scripts/web.sh serve [--port N]    builds, then serves the page on 127.0.0.1:N (default 8080)
#                                      until interrupted, with its address printed
#   scripts/web.sh test                builds, then the browser test (web/test/browser_test.py);
#                                      screenshots and the console in build/web/browser-test;
#                                      every 4th shipped replay (BUBBLE_WEB_REPLAYS_EVERY=1: all;
#                                      the native suite replays them all)
#   scripts/web.sh bench [--runs N]    builds, then the page's frame benchmark beside the native
#                                      release build's BM_BoardFrame, N runs each (default 3)
# Installs what it needs first (scripts/install-deps.sh --web).
set -euo pipefail
source "$(dirname "$0")/env.sh"

usage() {
  echo "usage: scripts/web.sh build | serve [--port N] | test | bench [--runs N]" >&2
  exit 2
}

build_dir=$BUBBLE_ROOT/build/web
page_dir=$build_dir/web
# Emscripten's tools run on the machine's node, which looks for Debian's node modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

build() {
  "$BUBBLE_ROOT/scripts/install-deps.sh" --web
  local launchers=()
  command -v ccache >/dev/null &&
    launchers=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$BUBBLE_ROOT" -B "$build_dir" "${launchers[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DBUBBLE_WERROR=ON >/dev/null
  cmake --build "$build_dir" -j "$BUBBLE_JOBS" --target bubbles_web
}

# serve PORT: the page's folder over HTTP on 127.0.0.1 (Python's own server, in the foreground).
serve() {
  echo "The game's page: http://127.0.0.1:$1/bubbles.html (Ctrl-C stops the server)"
  exec /usr/bin/python3 -m http.server "$1" --bind 127.0.0.1 --directory "$page_dir"
}

(($#)) || usage
command=$1
shift
case $command in
  build)
    (($# == 0)) || usage
    build ;;
  serve)
    port=8080
    while (($#)); do
      case $1 in
        --port) (($# >= 2)) || usage; port=$2; shift 2 ;;
        *) usage ;;
      esac
    done
    [[ $port =~ ^[0-9]+$ ]] || { echo "web.sh: --port wants a number" >&2; exit 2; }
    build
    serve "$port" ;;
  test)
    (($# == 0)) || usage
    build
    # The flow is compared line by line with the native bubblesim's where it is built.
    native=$BUBBLE_ROOT/build/release/tools/bubblesim/bubblesim
    compare=()
    [[ -x $native ]] && compare=(--bubblesim "$native")
    /usr/bin/python3 "$BUBBLE_ROOT/web/test/browser_test.py" --page "$page_dir" \
      --replays "$BUBBLE_ROOT/tests/replays" --every "${BUBBLE_WEB_REPLAYS_EVERY:-4}" \
      --out "$build_dir/browser-test" "${compare[@]}" ;;
  bench)
    runs=3
    while (($#)); do
      case $1 in
        --runs) (($# >= 2)) || usage; runs=$2; shift 2 ;;
        *) usage ;;
      esac
    done
    build
    configure_and_build "$BUBBLE_ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    /usr/bin/python3 "$BUBBLE_ROOT/web/test/frame_bench.py" --page "$page_dir" --runs "$runs" \
      --native "$BUBBLE_ROOT/build/release/bench/bubble_bench" ;;
  *) usage ;;
esac
