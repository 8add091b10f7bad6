#!/usr/bin/env bash
# Plays the same bot runs on this machine (x86-64) and under user-mode emulation on ARM and
# checks that they print the same JSON, shot for shot (state and physics hashes included): a
# replay recorded on a phone must play the same on a desktop.
#   scripts/cross-compare.sh [--seeds 1,2] [--frames 720x1280,...] [--plant] aarch64|armhf|both
#                            [LEVEL...]
# Without levels, every shipped level. Each level is played with every seed at every frame
# size (default seeds 1 and 2 at 720x1280). Builds bubblesim in build/release and in
# build/cross-ARCH first (installing the cross tools when missing). An emulated run has
# BUBBLE_CROSS_RUN_SECONDS (default 600) of real time; one that takes longer counts as a
# difference. --plant gives the first emulated run the next seed, a difference the comparison
# must find. Exit status 1 when a run differs; its first differing line is shown.
set -euo pipefail
source "$(dirname "$0")/env.sh"
usage="usage: $0 [--seeds LIST] [--frames LIST] [--plant] aarch64|armhf|both [LEVEL...]"
seeds=1,2 frames=720x1280 plant=false
while [[ ${1:-} == --* ]]; do
  case $1 in
    --seeds) seeds=${2:?$usage}; shift 2 ;;
    --frames) frames=${2:?$usage}; shift 2 ;;
    --plant) plant=true; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
case ${1:-} in
  both) arches=(aarch64 armhf) ;;
  aarch64 | armhf) arches=("$1") ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
shift
for arch in "${arches[@]}"; do "$BUBBLE_ROOT/scripts/install-deps.sh" --cross "$arch"; done

levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || mapfile -t levels < <(shipped_levels)
IFS=, read -ra seed_list <<<"$seeds"
IFS=, read -ra frame_list <<<"$frames"

native=$BUBBLE_ROOT/build/release
[[ -f $native/CMakeCache.txt ]] ||
  cmake -S "$BUBBLE_ROOT" -B "$native" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" --target bubblesim -j "$BUBBLE_JOBS" >/dev/null
for arch in "${arches[@]}"; do
  configure_cross_build "$arch"
  cmake --build "$BUBBLE_ROOT/build/cross-$arch" --target bubblesim -j "$BUBBLE_JOBS" >/dev/null
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One line per run: WHERE LEVEL SEED FRAME, WHERE being native or an ARM name; the planted run
# is the first emulated one.
runs() {
  local planted=$plant
  for level in "${levels[@]}"; do
    for seed in "${seed_list[@]}"; do
      for frame in "${frame_list[@]}"; do
        echo "native $level $seed $frame"
        for arch in "${arches[@]}"; do
          echo "$arch $level $seed $frame $planted"
          planted=false
        done
      done
    done
  done
}
export BUBBLE_ROOT out
export run_seconds=${BUBBLE_CROSS_RUN_SECONDS:-600}
export aarch64_emulator=$(cross_emulator aarch64) armhf_emulator=$(cross_emulator armhf)
cd "$BUBBLE_ROOT"
runs | xargs -P "$BUBBLE_JOBS" -L 1 bash -c '
  where=$0 level=$1 seed=$2 frame=$3
  result=$out/$where-$level-$seed-$frame.json
  if [[ $where == native ]]; then
    program=("$BUBBLE_ROOT/build/release/tools/bubblesim/bubblesim")
  else
    emulator=${where}_emulator
    program=(timeout --kill-after=10 "$run_seconds" ${!emulator}
      "$BUBBLE_ROOT/build/cross-$where/tools/bubblesim/bubblesim")
  fi
  [[ ${4:-false} == true ]] && seed=$((seed + 1))
  status=0
  "${program[@]}" bot --level "$level" --seed "$seed" --frame "$frame" >"$result" 2>/dev/null ||
    status=$?
  echo "exit $status" >>"$result"'

failed=false
for arch in "${arches[@]}"; do
  same=0 total=0
  for level in "${levels[@]}"; do
    for seed in "${seed_list[@]}"; do
      for frame in "${frame_list[@]}"; do
        total=$((total + 1))
        run="$level-$seed-$frame.json"
        if cmp -s "$out/native-$run" "$out/$arch-$run"; then
          same=$((same + 1))
        elif [[ $(tail -n 1 "$out/$arch-$run") == "exit 124" || $(tail -n 1 "$out/$arch-$run") == "exit 137" ]]; then
          echo "level $level seed $seed at $frame: no result on $arch within ${run_seconds} s"
        else
          echo "level $level seed $seed at $frame differs; first difference (x86-64 <, $arch >):"
          diff "$out/native-$run" "$out/$arch-$run" | head -n 4 || true
        fi
      done
    done
  done
  echo "$arch: $same of $total bot runs identical to x86-64 (levels ${levels[*]}; seeds $seeds;" \
    "frames $frames)"
  [[ $same -eq $total ]] || failed=true
done
[[ $failed == false ]]
