#!/usr/bin/env bash
# Plays the same bot runs on this machine (x86-64) and under user-mode emulation on ARCH and
# checks that they print the same JSON, shot for shot: a replay recorded on a phone must play the
# same on a desktop.
#   scripts/cross-compare.sh aarch64|armhf [LEVEL...]    (default: every shipped level)
# Each level is played with seeds 1 and 2. Builds bubblesim in build/release and in
# build/cross-ARCH first (installing the cross tools when missing). Exit status 1 when a run
# differs; its first differing line is shown.
set -euo pipefail
source "$(dirname "$0")/env.sh"
arch=${1:-}
shift || true
cross_triplet "$arch" >/dev/null || { echo "usage: $0 aarch64|armhf [LEVEL...]" >&2; exit 2; }
"$BUBBLE_ROOT/scripts/install-deps.sh" --cross "$arch"

levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || mapfile -t levels < <(shipped_levels)

native=$BUBBLE_ROOT/build/release
cross=$BUBBLE_ROOT/build/cross-$arch
[[ -f $native/CMakeCache.txt ]] ||
  cmake -S "$BUBBLE_ROOT" -B "$native" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" --target bubblesim -j "$BUBBLE_JOBS" >/dev/null
configure_cross_build "$arch"
cmake --build "$cross" --target bubblesim -j "$BUBBLE_JOBS" >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One line per run: LEVEL SEED WHERE, WHERE being native or ARCH.
runs() {
  for level in "${levels[@]}"; do
    for seed in 1 2; do
      printf '%s %s native\n%s %s %s\n' "$level" "$seed" "$level" "$seed" "$arch"
    done
  done
}
export native cross out
export emulator=$(cross_emulator "$arch")
cd "$BUBBLE_ROOT"
runs | xargs -P "$BUBBLE_JOBS" -L 1 bash -c '
  if [[ $2 == native ]]; then program=("$native/tools/bubblesim/bubblesim")
  else program=($emulator "$cross/tools/bubblesim/bubblesim"); fi
  status=0
  "${program[@]}" bot --level "$0" --seed "$1" >"$out/$0-$1-$2.json" 2>/dev/null || status=$?
  echo "exit $status" >>"$out/$0-$1-$2.json"'

same=0 total=0
for level in "${levels[@]}"; do
  for seed in 1 2; do
    total=$((total + 1))
    if cmp -s "$out/$level-$seed-native.json" "$out/$level-$seed-$arch.json"; then
      same=$((same + 1))
    else
      echo "level $level seed $seed differs; first difference (x86-64 <, $arch >):"
      diff "$out/$level-$seed-native.json" "$out/$level-$seed-$arch.json" | head -n 4 || true
    fi
  done
done
echo "$arch: $same of $total bot runs identical to x86-64"
[[ $same -eq $total ]]
