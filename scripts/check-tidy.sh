#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over our translation units: those of a configured
# build folder (its compile_commands.json) under engine/ game/ sdk/ host/ tools/ desktop/ tests/
# bench/, with the diagnostics of our headers that they include.
#
# Alone, it checks every translation unit, BUBBLE_JOBS at a time, within a bound of
# BUBBLE_TIDY_MINUTES (default 20) minutes of wall time: a run that has not ended by then is
# stopped and fails, saying so. The whole run takes about 8 minutes on 2 cores today, 1 on 15.
# The test command runs it --within a few minutes instead: the units that the last commits
# changed first, then the others from a place that moves with every commit, and no unit is
# started once the time is up. On a machine of many cores that is every unit; on two, the
# commits that follow check the rest. Every half minute it says how many units it has started.
#
#   scripts/check-tidy.sh [--build-dir DIR] [--changed BASE | --within MINUTES] [FILE.cpp...]
#
# --build-dir DIR    the configured build folder (default build/release), built once at least
#                    when --changed or --within is given, for the header lists its compiler wrote.
# --changed BASE     only the sources that differ from the git revision BASE (uncommitted changes
#                    and new files included) and those that include a header that does: a quick
#                    look before a commit, such as `--changed main`.
# --within MINUTES   as many units as start within MINUTES, the last ten commits' first; says
#                    how many were left.
# FILE.cpp...        only these sources.
# Exit status 0 when nothing is found, 1 on findings or when the time is up, 2 for bad arguments.
set -euo pipefail
source "$(dirname "$0")/env.sh"

build_dir=$BUBBLE_ROOT/build/release
base=
within=
files=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --build-dir) build_dir=$(realpath "${2:?--build-dir needs a folder}"); shift 2 ;;
    --changed) base=${2:?--changed needs a git revision}; shift 2 ;;
    --within)
      within=${2:?--within needs minutes}; shift 2
      [[ $within =~ ^[0-9]+$ && $within -gt 0 ]] ||
        { echo "check-tidy: --within wants a whole number of minutes" >&2; exit 2; } ;;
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
# changed_units BASE: the known units that differ from BASE, and the units whose dependency
# files (written by the compiler at the last build) name a changed file; a dependency file's
# first source is its unit.
changed_units() {
  (cd "$BUBBLE_ROOT" && git diff --name-only "$1" -- && git ls-files --others --exclude-standard) |
    grep -E '\.(h|cpp)$' | sed "s|^|$BUBBLE_ROOT/|" >"$logs/changed" || true
  {
    cat "$logs/changed"
    if [[ -s $logs/changed ]]; then
      { grep -rlF --include='*.o.d' -f "$logs/changed" "$build_dir" || true; } |
        while IFS= read -r depfile; do
          tr -s ' \\\n' '\n' <"$depfile" | awk '/\.cpp$/ && !found { print; found = 1 }'
        done
    fi
  } | sort -u >"$logs/wanted"
  printf '%s\n' "${known[@]}" | grep -xF -f "$logs/wanted" || true
}

if [[ -n $base ]]; then
  if ! git -C "$BUBBLE_ROOT" rev-parse --quiet --verify "$base^{commit}" >/dev/null; then
    echo "check-tidy: $base is not a git revision" >&2
    exit 2
  fi
  mapfile -t files < <(changed_units "$base")
  [[ ${#files[@]} -gt 0 ]] || { echo "check-tidy: no source changed against $base"; exit 0; }
elif [[ -n $within ]]; then
  # The last ten commits' units (fewer in a short history), then every other unit from an offset
  # that moves by about 0.618 of the list with each commit, so that short runs cover it evenly.
  commits=$(git -C "$BUBBLE_ROOT" rev-list --count HEAD 2>/dev/null || echo 0)
  recent=()
  ((commits > 10)) && mapfile -t recent < <(changed_units HEAD~10)
  mapfile -t others < <(printf '%s\n' "${known[@]}" | grep -vxF -f <(printf '%s\n' "${recent[@]}" "/"))
  offset=$((${#others[@]} > 0 ? commits * ${#others[@]} * 618 / 1000 % ${#others[@]} : 0))
  files=("${recent[@]}" "${others[@]:offset}" "${others[@]:0:offset}")
elif [[ ${#files[@]} -eq 0 ]]; then
  files=("${known[@]}")
fi

minutes=${BUBBLE_TIDY_MINUTES:-20}
deadline=0
if [[ -n $within ]]; then
  # Units already started when the time is up may finish; the hard bound leaves them room.
  deadline=$(($(date +%s) + 60 * within))
  minutes=$((within + 5))
  echo "clang-tidy: ${#files[@]} translation units, $BUBBLE_JOBS at a time, as many as start" \
    "within $within minutes"
else
  echo "clang-tidy: ${#files[@]} translation units, $BUBBLE_JOBS at a time, at most $minutes minutes"
fi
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
  sh -c '[ "$3" -eq 0 ] || [ "$(date +%s)" -lt "$3" ] || exit 0
         log="$2/$(echo "$4" | cksum | cut -d" " -f1).log"
         clang-tidy -p "$1" --quiet "$4" >"$log" 2>&1 || touch "$log.found"' \
  check-tidy "$build_dir" "$logs" "$deadline" {} || status=$?
kill "$ticker" 2>/dev/null || true
if [[ $status -eq 124 ]]; then
  echo "check-tidy: stopped after $minutes minutes (BUBBLE_TIDY_MINUTES), before every unit" \
    "was checked" >&2
  exit 1
fi
checked=$(find "$logs" -name '*.log' | wc -l)
if ((checked < ${#files[@]})); then
  echo "clang-tidy: $checked of ${#files[@]} units checked within $within minutes; the next" \
    "commits' runs start elsewhere, and scripts/check-tidy.sh alone checks them all"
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
