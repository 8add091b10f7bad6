#!/usr/bin/env bash
# Builds the game and opens its window (build/release/desktop/bubbles; other arguments go to it,
# such as --level N). Where no window can open, it says so and lets the bot play level 1
# headless instead: the outcome is printed and the last frame written as a PNG.
#   --no-build       run what is built already
#   --build-dir DIR  the build folder (default build/release)
#   --png FILE       where the headless run's last frame goes (default DIR/play/bot-level-1.png)
set -euo pipefail
source "$(dirname "$0")/env.sh"

build=$BUBBLE_ROOT/build/release
png=
no_build=false
args=()
while (($#)); do
  case $1 in
    --no-build) no_build=true ;;
    --build-dir) build=${2:?--build-dir needs a folder}; shift ;;
    --png) png=${2:?--png needs a file}; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
png=${png:-$build/play/bot-level-1.png}

if ! $no_build; then
  "$BUBBLE_ROOT/scripts/install-deps.sh"
  configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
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
echo "The bot plays level 1 headless instead."
bubblesim=$build/tools/bubblesim/bubblesim
content=$BUBBLE_ROOT/content
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! lines=$("$bubblesim" --content "$content" bot --level 1 2>"$log"); then
  cat "$log" >&2
  exit 1
fi
end=$(grep '"event":"end"' <<<"$lines")
field() { sed -n "s/.*\"$1\":\"\{0,1\}\([a-z0-9]*\).*/\1/p" <<<"$end"; }
touches=()
while read -r touch; do
  touches+=(--touch "$touch")
done < <(grep -o '"touch":\[[^]]*\]' <<<"$lines" | sed 's/"touch":\[\(.*\)\]/\1/')
echo "Level 1: $(field result) after $((${#touches[@]} / 2)) taps, score $(field score)," \
  "$(field stars) stars, $(field shots_left) shots left."

mkdir -p "$(dirname "$png")"
if "$bubblesim" --content "$content" render --level 1 "${touches[@]}" -o "$png" \
  >/dev/null 2>"$log"; then
  echo "Last frame: $png"
else
  grep 'bubblesim render' "$log" >&2 || cat "$log" >&2
  echo "No picture of the last frame."
fi
