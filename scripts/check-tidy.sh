#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over our translation units: those of a configured
# build folder (its compile_commands.json) under engine/ game/ sdk/ host/ tools/ desktop/ tests/
# bench/, with the diagnostics of our headers that they include.
#
# The test command runs it on every translation unit, BUBBLE_JOBS at a time, within a bound of
# BUBBLE_TIDY_MINUTES (default 20) minutes of wall time: a run that has not ended by then is
# stopped and fails, saying so. Every half minute it says how many units it has started. The
# whole run takes about 5 minutes on 2 cores today.
#
#   scripts/check-tidy.sh [--build-dir DIR] [--changed BASE] [FILE.cpp...]
#
# --build-dir DIR  the configured build folder (default build/release), built once at least
#                  when --changed is given, for the header lists its compiler wrote.
# --changed BASE   only the sources that differ from the git revision BASE (uncommitted changes
#                  and new files included) and those that include a header that does: a quick
#                  look before a commit, such as `--changed main`.
# FILE.cpp...      only these sources.
# Exit status 0 when nothing is found, 1 on findings or when the time is up, 2 for bad arguments.
set -euo pipefail
source "$(dirname "$0")/env.sh"

build_dir=$BUBBLE_ROOT/build/release
base=
files=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --build-dir) build_dir=$(realpath "${2:?--build-dir needs a folder}"); shift 2 ;;
    --changed) base=${2:?--changed needs a git revision}; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "check-tidy: unknown flag $1" >&2; exit 2 ;;
    *) files+=("$(realpath "$1")"); shift ;;
  esac
done
database=$build_dir/compile_commands.json
if [[ ! -f $database ]]; then
  echo "check-tidy: no $database; configure the build first" >&2
  exit 2
fi
command -v clang-tidy >/dev/null || { echo "check-tidy: clang-tidy is missing" >&2; exit 2; }

ours="^$BUBBLE_ROOT/(engine|game|sdk|host|tools|desktop|tests|bench)/"
mapfile -t known < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | grep -E "$ours" |
  sort -u)

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
if [[ -n $base ]]; then
  if ! git -C "$BUBBLE_ROOT" rev-parse --quiet --verify "$base^{commit}" >/dev/null; then
    echo "check-tidy: $base is not a git revision" >&2
    exit 2
  fi
  (cd "$BUBBLE_ROOT" && git diff --name-only "$base" -- && git ls-files --others --exclude-standard) |
    grep -E '\.(h|cpp)$' | sed "s|^|$BUBBLE_ROOT/|" >"$logs/changed" || true
  # The changed sources, and the units whose dependency files (written by the compiler at the
  # last build) name a changed file; a dependency file's first source is its unit.
  {
    cat "$logs/changed"
    if [[ -s $logs/changed ]]; then
      { grep -rlF --include='*.o.d' -f "$logs/changed" "$build_dir" || true; } |
        while IFS= read -r depfile; do
          tr -s ' \\\n' '\n' <"$depfile" | awk '/\.cpp$/ && !found { print; found = 1 }'
        done
    fi
  } | sort -u >"$logs/wanted"
  mapfile -t files < <(printf '%s\n' "${known[@]}" | grep -xF -f "$logs/wanted" || true)
  [[ ${#files[@]} -gt 0 ]] || { echo "check-tidy: no source changed against $base"; exit 0; }
elif [[ ${#files[@]} -eq 0 ]]; then
  files=("${known[@]}")
fi

minutes=${BUBBLE_TIDY_MINUTES:-20}
echo "clang-tidy: ${#files[@]} translation units, $BUBBLE_JOBS at a time, at most $minutes minutes"
# Each unit writes its own log, so parallel output never interleaves; a unit with findings also
# leaves a mark. `timeout` stops the whole process group when the bound is reached.
# Half a minute at a time, how far it has come.
(
  while sleep 30 >/dev/null 2>&1; do
    echo "clang-tidy: $(find "$logs" -name '*.log' | wc -l) of ${#files[@]} units started"
  done
) &
ticker=$!
status=0
printf '%s\0' "${files[@]}" | timeout "${minutes}m" xargs -0 -P "$BUBBLE_JOBS" -I{} \
  sh -c 'log="$2/$(echo "$3" | cksum | cut -d" " -f1).log"
         clang-tidy -p "$1" --quiet "$3" >"$log" 2>&1 || touch "$log.found"' \
  check-tidy "$build_dir" "$logs" {} || status=$?
kill "$ticker" 2>/dev/null || true
if [[ $status -eq 124 ]]; then
  echo "check-tidy: stopped after $minutes minutes (BUBBLE_TIDY_MINUTES), before every unit" \
    "was checked" >&2
  exit 1
fi
found=0
for mark in "$logs"/*.found; do
  [[ -e $mark ]] || continue
  found=1
  grep -v ' warnings\{0,1\} generated\.$' "${mark%.found}" >&2 || true
done
if [[ $found -ne 0 || $status -ne 0 ]]; then
  echo "check-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: nothing found"
