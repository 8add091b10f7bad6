#!/usr/bin/env bash
# Builds what playing needs and opens the game's window (build/release/desktop/bubbles; its
# flags go to it, such as --level N). Where no window can open, it says so and lets the bot play
# the level (--level N, default 1) headless instead: the outcome is printed and the last frame
# written as a PNG.
#   --no-build       run what is built already
#   --build-dir DIR  the build folder (default build/release)
#   --png FILE       where the headless run's last frame goes (default DIR/play/bot-level-N.png)
set -euo pipefail
source "$(dirname "$0")/env.sh"
# --web [--port N]: the game in a web page instead, built and served (scripts/web.sh).
[[ ${1:-} == --web ]] && { shift; exec "$BUBBLE_ROOT/scripts/web.sh" serve "$@"; }

usage() {
  echo "usage: scripts/play.sh [--no-build] [--build-dir DIR] [--png FILE] [--level N]" \
    "[--content DIR] [--data DIR] [--seed S] [--frames F]" >&2
  exit 2
}

build=$BUBBLE_ROOT/build/release
png=
no_build=false
level=1
content=$BUBBLE_ROOT/content
args=()
while (($#)); do
  case $1 in
    --no-build) no_build=true ;;
    --build-dir|--png|--level|--content|--data|--seed|--frames)
      (($# >= 2)) || { echo "play.sh: $1 needs a value" >&2; usage; }
      case $1 in
        --build-dir) build=$2 ;;
        --png) png=$2 ;;
        *)
          args+=("$1" "$2")
          [[ $1 == --level ]] && level=$2
          [[ $1 == --content ]] && content=$2
          ;;
      esac
      shift ;;
    -h|--help) args+=("$1") ;;
    *) echo "play.sh: unknown flag $1" >&2; usage ;;
  esac
  shift
done
[[ $level =~ ^[1-9][0-9]*$ ]] || { echo "play.sh: --level wants a level number" >&2; usage; }
png=${png:-$build/play/bot-level-$level.png}

if ! $no_build; then
  "$BUBBLE_ROOT/scripts/install-deps.sh"
  # Only the programs: the tests and benchmarks are the test command's.
  mkdir -p "$build"
  build_log=$build/play-build.log
  echo "Building the game (the build's log: $build_log) ..."
  if ! { cmake -S "$BUBBLE_ROOT" -B "$build" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    targets=(bubblesim) &&
    { ! cmake --build "$build" --target help | grep -qw bubbles || targets+=(bubbles); } &&
    cmake --build "$build" -j "$BUBBLE_JOBS" --target "${targets[@]}"; } >"$build_log" 2>&1; then
    tail -n 30 "$build_log" >&2
    echo "The build failed; the whole log is $build_log." >&2
    exit 1
  fi
fi

bubbles=$build/desktop/bubbles
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): no window."
elif [[ ! -x $bubbles ]]; then
  echo "No window: this build has no SDL2 (scripts/install-deps.sh installs it)."
else
  status=0
  "$bubbles" "${args[@]}" || status=$?
  [[ $status -eq 3 ]] || exit "$status"  # 3: no display after all
  echo "The window could not open on this display."
fi

# The bot plays; a replay of its taps with the same seed draws its last frame.
echo "The bot plays level $level headless instead."
bubblesim=$build/tools/bubblesim/bubblesim
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! lines=$("$bubblesim" --content "$content" bot --level "$level" 2>"$log"); then
  cat "$log" >&2
  exit 1
fi
end=$(grep '"event":"end"' <<<"$lines")
field() { sed -n "s/.*\"$1\":\"\{0,1\}\([a-z0-9]*\).*/\1/p" <<<"$end"; }
touches=()
while read -r touch; do
  touches+=(--touch "$touch")
done < <(grep -o '"touch":\[[^]]*\]' <<<"$lines" | sed 's/"touch":\[\(.*\)\]/\1/')
echo "Level $level: $(field result) after $((${#touches[@]} / 2)) taps, score $(field score)," \
  "$(field stars) stars, $(field shots_left) shots left."

mkdir -p "$(dirname "$png")"
if "$bubblesim" --content "$content" render --level "$level" "${touches[@]}" -o "$png" \
  >/dev/null 2>"$log"; then
  echo "Last frame: $png"
else
  grep 'bubblesim render' "$log" >&2 || cat "$log" >&2
  echo "No picture of the last frame."
fi
