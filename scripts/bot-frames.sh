#!/usr/bin/env bash
# scripts/bot-frames.sh [BUBBLESIM] [OUTDIR]: the bot on every shipped level, seed 1, on every
# screen shape of the frame table (phones from 9:16 to 20:9, 16:10 and 4:3 tablets), and whether
# each level's shot hashes are the same on all of them. One file per run in OUTDIR (default a
# temporary folder); prints the levels that differ and a summary; exit 1 when any differs.
# BUBBLE_JOBS runs at a time (default 3).
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$here/build/release/tools/bubblesim/bubblesim}
out=${2:-$(mktemp -d)}
frames="720x1280 1080x1920 720x1440 1080x2340 1080x2400 1440x3200 800x1280 1200x1920 768x1024 1536x2048 640x960"
levels=$(ls "$here/content/Level" | sed -n 's/^Level_\([0-9]*\)\.json$/\1/p' | sort -n)
mkdir -p "$out"
run() { "$sim" --content "$content" bot --level "$1" --seed 1 --frame "$2" >"$out/l$1-$2.txt" 2>/dev/null; }
export -f run
export sim out content="$here/content"
for n in $levels; do for f in $frames; do echo "$n $f"; done; done |
  xargs -P "${BUBBLE_JOBS:-3}" -n 2 bash -c 'run "$@"' _
hashes() { grep -o '"hash":"[0-9a-f]*"' "$1"; }
differing=0 runs=0
for n in $levels; do
  for f in $frames; do
    runs=$((runs + 1))
    if ! cmp -s <(hashes "$out/l$n-720x1280.txt") <(hashes "$out/l$n-$f.txt"); then
      echo "level $n: the shots differ at $f from 720x1280"
      differing=$((differing + 1))
    fi
  done
done
echo "bot-frames: $runs runs in $out, $differing differ from 720x1280"
[ "$differing" -eq 0 ]
