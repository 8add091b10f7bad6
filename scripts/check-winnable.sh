#!/usr/bin/env bash
# Every shipped level must be winnable: the strong bot (bubblesim bot --strength strong) plays
# each with seeds 1, 2 and 3 in turn until one wins. Levels no seed wins are named and the exit
# status is 1. The levels' shots are set so that one of these seeds wins
# (scripts/content/make_levels.py --tune).
#   scripts/check-winnable.sh [--build-dir DIR] [LEVEL...]   (default: build/release, every level)
# Runs BUBBLE_JOBS levels at a time.
set -euo pipefail
source "$(dirname "$0")/env.sh"
build=$BUBBLE_ROOT/build/release
if [[ ${1:-} == --build-dir ]]; then
  build=$2
  shift 2
fi
sim=$build/tools/bubblesim/bubblesim
[[ -x $sim ]] || { echo "check-winnable: no $sim; build it first" >&2; exit 2; }

levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || mapfile -t levels < <(shipped_levels)

# Prints the level when no seed wins it.
never_won() {
  for seed in 1 2 3; do
    local end
    end=$("$sim" --content "$BUBBLE_ROOT/content" bot --level "$1" --seed "$seed" \
      --strength strong 2>/dev/null | tail -n 1)
    [[ $end == *'"result":"won"'* ]] && return 0
  done
  echo "$1"
}
export -f never_won
export sim BUBBLE_ROOT

start=$SECONDS
lost=$(printf '%s\n' "${levels[@]}" | xargs -P "$BUBBLE_JOBS" -I{} bash -c 'never_won {}' |
  sort -n | tr '\n' ' ')
if [[ -n $lost ]]; then
  echo "check-winnable: the strong bot wins none of seeds 1-3 of level(s): $lost" >&2
  echo "  (scripts/content/make_levels.py --tune sets the shots; bubblesim lint names what" \
    "cannot be won)" >&2
  exit 1
fi
echo "Winnable: the strong bot wins each of ${#levels[@]} levels at seed 1, 2 or 3 ($((SECONDS - start)) s)"
