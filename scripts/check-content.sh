#!/usr/bin/env bash
# Checks that every generated content file is as its generator in scripts/content writes it: the
# generators run on a copy of content/ and nothing may change. A file that differs was edited by
# hand (the next run of its generator would lose the edit) or its generator was changed without
# being run; either way the line names the generator to edit and run. README, "Generated
# content", lists which files each one writes.
#
#   scripts/check-content.sh
#
# The sounds need lame (MP3, installed by scripts/install-deps.sh); where it is missing,
# make_sounds.py is left out, saying so.
# Exit status 0 when nothing differs, 1 otherwise.
set -euo pipefail
source "$(dirname "$0")/env.sh"
no_arguments "$@"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/scripts"
cp -r "$BUBBLE_ROOT/scripts/content" "$copy/scripts/"
cp -r "$BUBBLE_ROOT/content" "$copy/"

# In the order they read each other's output: the levels write CSV/Point.csv, which the screens
# read; the art and the screens read the catalogues and UI/ui_cfg.json.
generators=(make_shapes make_levels make_art make_screens)
if command -v lame >/dev/null; then
  generators+=(make_sounds)
else
  echo "check-content: lame is missing, the sounds are not checked (apt-get install lame)"
fi
declare -A blamed=()
differs=0
for generator in "${generators[@]}"; do
  if ! python3 "$copy/scripts/content/$generator.py" >"$copy/$generator.log" 2>&1; then
    cat "$copy/$generator.log" >&2
    echo "check-content: scripts/content/$generator.py failed" >&2
    exit 1
  fi
  while read -r file; do
    [[ -z ${blamed[$file]:-} ]] || continue
    blamed[$file]=$generator
    differs=1
    echo "check-content: content/$file differs from what scripts/content/$generator.py writes;" \
      "edit the script (or its inputs) and run it" >&2
  done < <(cd "$copy/content" && find . -type f -printf '%P\n' | sort |
    while read -r file; do cmp -s "$file" "$BUBBLE_ROOT/content/$file" || echo "$file"; done)
done
((differs == 0)) || exit 1
echo "check-content: the generated content is as ${generators[*]} write it"
