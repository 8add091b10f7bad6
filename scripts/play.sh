#!/usr/bin/env bash
# Builds what playing needs (bubblesim, and bubbles where SDL2 is), rebuilding what changed, and
# opens the game's window (build/release/desktop/bubbles). Every flag of bubbles goes to it
# (`bubbles --help` lists them: --level N, --content DIR, --data DIR, --seed S, --frames F,
# --host java|none, --host-prop KEY=VALUE). Where no window can open, it says why and lets the
# bot play the level (--level N, default 1) headless instead, with --seed, --data and --content as
# given: the outcome is printed and the result screen written as a PNG. --frames counts the
# window's frames and is refused there; --host and --host-prop are noted and left aside (the bot
# plays without a host).
#
#   scripts/play.sh [--no-build] [--build-dir DIR] [--png FILE] [bubbles flags...]
#
#   --no-build       run what is built already
#   --build-dir DIR  the build folder (default build/release)
#   --png FILE       where the headless result goes (default DIR/play/bot-level-N.png)
#   -h, --help       this text, and bubbles' own where it is built
set -euo pipefail
source "$(dirname "$0")/env.sh"
# --web [--port N]: the game in a web page instead, built and served (scripts/web.sh).
[[ ${1:-} == --web ]] && { shift; exec "$BUBBLE_ROOT/scripts/web.sh" serve "$@"; }

usage_line="usage: scripts/play.sh [--no-build] [--build-dir DIR] [--png FILE] [--level N]\
 [--content DIR] [--data DIR] [--seed S] [--frames F] [--host java|none] [--host-prop KEY=VALUE]..."
usage() {
  echo "$usage_line" >&2
  exit 2
}

build=$BUBBLE_ROOT/build/release
png=
no_build=false
help=false
level=1
content=$BUBBLE_ROOT/content
data= seed= frames=
host_flags=()
args=()
while (($#)); do
  case $1 in
    --no-build) no_build=true ;;
    -h|--help) help=true ;;
    --build-dir|--png|--level|--content|--data|--seed|--frames|--host|--host-prop)
      (($# >= 2)) || { echo "play.sh: $1 needs a value" >&2; usage; }
      case $1 in
        --build-dir) build=$2 ;;
        --png) png=$2 ;;
        *)
          args+=("$1" "$2")
          case $1 in
            --level) level=$2 ;;
            --content) content=$2 ;;
            --data) data=$2 ;;
            --seed) seed=$2 ;;
            --frames) frames=$2 ;;
            --host|--host-prop) host_flags+=("$1" "$2") ;;
          esac
          ;;
      esac
      shift ;;
    *) echo "play.sh: unknown flag $1" >&2; usage ;;
  esac
  shift
done

# programs: the programs this build makes, as CMake wrote them ("NAME PATH" a line).
declare -A program=()
read_programs() {
  local name path
  [[ -f $build/programs.txt ]] || return 0
  while read -r name path; do program[$name]=$path; done <"$build/programs.txt"
}

if $help; then
  script_help
  read_programs
  if [[ -n ${program[bubbles]:-} && -x ${program[bubbles]} ]]; then
    echo
    "${program[bubbles]}" --help
  fi
  exit 0
fi
[[ $level =~ ^[1-9][0-9]*$ ]] || { echo "play.sh: --level wants a level number" >&2; usage; }
png=${png:-$build/play/bot-level-$level.png}

if ! $no_build; then
  "$BUBBLE_ROOT/scripts/install-deps.sh"
  mkdir -p "$build"
  build_log=$build/play-build.log
  started=$SECONDS
  echo "Building bubblesim and, where SDL2 is, bubbles (the build's log: $build_log) ..."
  # Only the programs: the tests and benchmarks are the test command's.
  # BUBBLE_WERROR, when set, as the test command builds (warnings as errors, and its compiler
  # cache entries).
  werror=()
  [[ -z ${BUBBLE_WERROR:-} ]] || werror=(-DBUBBLE_WERROR="$BUBBLE_WERROR")
  if ! cmake -S "$BUBBLE_ROOT" -B "$build" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${werror[@]}" >"$build_log" 2>&1; then
    tail -n 30 "$build_log" >&2
    echo "CMake could not configure $build; the whole log is $build_log." >&2
    exit 1
  fi
  read_programs
  if ! cmake --build "$build" -j "$BUBBLE_JOBS" --target "${!program[@]}" >>"$build_log" 2>&1; then
    tail -n 30 "$build_log" >&2
    echo "The build failed; the whole log is $build_log." >&2
    exit 1
  fi
  echo "Built ${!program[*]} in $((SECONDS - started)) s."
else
  read_programs
fi
[[ -n ${program[bubblesim]:-} && -x ${program[bubblesim]} ]] || {
  echo "play.sh: nothing is built in $build (leave out --no-build)" >&2
  exit 1
}

bubbles=${program[bubbles]:-}
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): no window."
elif [[ -z $bubbles ]]; then
  echo "No window: CMake found no SDL2 for $build (its log: $build/CMakeFiles/CMakeOutput.log;" \
    "scripts/install-deps.sh installs libsdl2-dev)."
elif [[ ! -x $bubbles ]]; then
  echo "No window: $bubbles is not built yet (leave out --no-build)."
else
  status=0
  "$bubbles" "${args[@]}" || status=$?
  [[ $status -eq 3 ]] || exit "$status"  # 3: no display after all
  echo "The window could not open on this display (${DISPLAY:-}${WAYLAND_DISPLAY:+ $WAYLAND_DISPLAY})."
fi

if [[ -n $frames ]]; then
  echo "play.sh: --frames counts the window's frames; the bot plays the level to its end" \
    "(leave --frames out)" >&2
  exit 2
fi
((${#host_flags[@]} == 0)) || echo "(${host_flags[*]} left aside: the bot plays without a host.)"

# The bot plays; a replay of its taps with the same seed, from the same progress, draws the
# result screen once it has settled.
echo "The bot plays level $level headless instead."
bubblesim=${program[bubblesim]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(--level "$level")
[[ -n $seed ]] && common+=(--seed "$seed")
bot_data=()
render_data=()
if [[ -n $data ]]; then
  [[ -d $data ]] || { echo "play.sh: --data $data is not a folder" >&2; exit 2; }
  cp -a "$data/." "$work/progress"
  bot_data=(--data "$data")
  render_data=(--data "$work/progress")
fi
# The HUD tells the outcome in words at the info level; the other lines are shown as they come,
# but that there is no host, which the bot never needs.
if ! lines=$("$bubblesim" --content "$content" --log info bot "${common[@]}" "${bot_data[@]}" \
  2>"$work/log"); then
  cat "$work/log" >&2
  exit 1
fi
grep -v 'hud: level [0-9]* \(won\|lost\) with\|host bridge: no Java VM' "$work/log" >&2 || true
touches=()
while read -r touch; do
  touches+=(--touch "$touch")
done < <(grep -o '"touch":\[[^]]*\]' <<<"$lines" | sed 's/"touch":\[\(.*\)\]/\1/')
taps=$((${#touches[@]} / 2))
end=$(grep '"event":"end"' <<<"$lines")
# "won with 9795 points and 1 star; ..." from the HUD, or the end line's figures when the run
# stopped before a verdict.
outcome=$(sed -n 's/.*hud: level [0-9]* \(\(won\|lost\) with .*\)/\1/p' "$work/log" | tail -n 1)
if [[ -z $outcome ]]; then
  outcome="still playing with $(sed -n 's/.*"score":\([0-9]*\).*/\1/p' <<<"$end") points"
fi
# Thousands get a comma: 13,135.
outcome=$(sed ':more; s/\([0-9]\)\([0-9]\{3\}\)\>/\1,\2/; t more' <<<"$outcome")
echo "Level $level, $taps tap$([[ $taps == 1 ]] || echo s): $outcome."

# The result card flies in after the verdict and settles within two seconds. The verdict came
# at the end line's frame, counted from the start: as many frames after the last tap are past it.
settle_frames=$(($(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' <<<"$end") + 180))
mkdir -p "$(dirname "$png")"
if "$bubblesim" --content "$content" render "${common[@]}" "${render_data[@]}" "${touches[@]}" \
  --frames "$settle_frames" -o "$png" >/dev/null 2>"$work/log"; then
  echo "The result screen: $png"
else
  grep 'bubblesim render' "$work/log" >&2 || cat "$work/log" >&2
  echo "No picture of the result screen."
fi
