#!/usr/bin/env bash
# The test command's cross-processor check: bot runs of a few shipped levels that between them
# hold every goal kind, every special bubble, every bottom object and overlay, played at two
# frame shapes here (x86-64) and under user-mode emulation on aarch64 and armhf, must print the
# same lines, shot for shot, state and physics hashes included (scripts/cross-compare.sh). Then
# one run with a planted difference must be caught, so that a comparison that sees nothing
# cannot pass. Installs what it needs; fails when it cannot build or run.
#   scripts/cross-check.sh
set -euo pipefail
source "$(dirname "$0")/env.sh"

# The levels: greedily, the one that adds the most of what is not covered yet for the fewest
# shots, until every goal kind and key is covered.
mapfile -t levels < <(python3 - "$BUBBLE_ROOT/content" <<'PICK'
import json, pathlib, sys
colours = {"red", "orange", "yellow", "green", "cyan", "blue", "purple", "pink"}
features = {}
for path in pathlib.Path(sys.argv[1], "Level").glob("Level_*.json"):
    level = json.loads(path.read_text())
    found = {"goal %s" % level["LevelType"]["Type"]}
    for bubble in level.get("bubble", []):
        found |= {"bubble " + bubble["key"]} - {"bubble " + c for c in colours}
        if bubble.get("C"): found.add("chained")
        if bubble.get("F", "N") != "N": found.add("cover " + bubble["F"])
    for part in ("tile", "sub"):
        found |= {part + " " + item["key"] for item in level.get(part, [])}
    found |= {"launcher " + c["Key"] for c in level.get("ObjChance", []) if c["Key"] not in colours}
    features[int(path.stem.split("_")[1])] = (found, max(1, level.get("BallNumber", 1)))
left = set().union(*(found for found, _ in features.values()))
while left:
    best = max(sorted(features), key=lambda n: len(features[n][0] & left) / features[n][1])
    left -= features[best][0]
    print(best)
PICK
)
[[ ${#levels[@]} -gt 0 ]] || { echo "cross check: no shipped levels found" >&2; exit 1; }
echo "Cross check: levels ${levels[*]} on aarch64 and armhf against x86-64"
"$BUBBLE_ROOT/scripts/cross-compare.sh" --seeds 1 --frames 720x1280,768x1024 both "${levels[@]}"

# The same comparison must fail on a planted difference: the first emulated run with seed 2.
if "$BUBBLE_ROOT/scripts/cross-compare.sh" --seeds 1 --plant aarch64 "${levels[-1]}" >/dev/null; then
  echo "cross check: a planted difference (level ${levels[-1]} with another seed) went unseen" >&2
  exit 1
fi
echo "Cross check: a planted difference (level ${levels[-1]} with another seed on aarch64) is caught"
