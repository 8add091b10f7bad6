#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (build/fuzz: ASan + UBSan + coverage) and
# runs them on seed corpora from content/, tests/data/ and fuzz/corpus/ (the regression inputs).
#
#   scripts/fuzz.sh NAME|all [SECONDS]      one harness, or every one (60 s each by default)
#   scripts/fuzz.sh --smoke                 every harness for a few seconds (the test command's
#                                           run; skipped, with a line, where clang is missing)
#   scripts/fuzz.sh --list                  the harnesses' names
#
# Harnesses run in parallel, BUBBLE_JOBS at a time (at most 6). A finding stops nothing else but
# fails the run: its input is left in build/fuzz/findings/ as NAME-crash-..., to be added to
# fuzz/corpus/NAME/ once fixed. What each run learns stays in build/fuzz/corpus/NAME/ for the
# next (the smoke run leaves it alone).
set -euo pipefail
source "$(dirname "$0")/env.sh"

names=(plist armature layout csv_catalogue level ui_config shape sound_table base64 picture_list
  utf16 arguments settings level_bot)
smoke_seconds=6

# seeds NAME: the files that seed the harness, one a line.
seeds() {
  local c=$BUBBLE_ROOT/content t=$BUBBLE_ROOT/tests/data
  case $1 in
    plist|shape) ls "$c"/box2d/*.plist "$t"/plist/*.plist "$t"/levels/box2d/*.plist ;;
    armature) find "$c" -name '*.ExportJson' ! -name '*_UI.ExportJson'; find "$t/armature" -name '*.json' ;;
    layout) ls "$c"/UI/*_UI.ExportJson "$c"/UI/guidUi_1.json; find "$t/ui" -name '*.json' ;;
    csv_catalogue) ls "$c"/CSV/*.csv "$t"/*/CSV/*.csv ;;
    level) ls "$c"/Level/*.json "$t"/*/Level/*.json ;;
    # A few levels only: each input is a whole game start and ten seconds of play.
    level_bot) ls "$t"/sim/Level/*.json "$c"/Level/Level_1.json "$c"/Level/Level_12.json ;;
    ui_config) ls "$c"/UI/ui_cfg.json "$t"/hud/UI/ui_cfg.json ;;
    sound_table) find "$c/sound" "$t" -name 'sound.json' ;;
    picture_list) ls "$c"/pictures/*.json "$t"/*/pictures.json "$t"/pictures/*.json ;;
    base64|utf16|settings|arguments) ls "$t"/files/*.txt "$c"/CSV/Point.csv ;;
  esac
}

build() {
  if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
    [[ $smoke == yes ]] && { echo "fuzz: smoke run skipped" >&2; exit 0; }
    exit 1
  fi
  # Line tables (-g1) are all that a finding's stack needs.
  CC=clang CXX=clang++ cmake -S "$BUBBLE_ROOT" -B "$BUBBLE_ROOT/build/fuzz" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DBUBBLE_FUZZ=ON -DBUBBLE_SANITIZE=ON \
    -DBUBBLE_TESTS=OFF -DBUBBLE_BENCH=OFF >/dev/null
  cmake --build "$BUBBLE_ROOT/build/fuzz" -j "$BUBBLE_JOBS" --target fuzzers >/dev/null
}

# run NAME SECONDS: one harness; its last lines go to build/fuzz/logs/NAME.log.
run() {
  local name=$1 seconds=$2 dir=$BUBBLE_ROOT/build/fuzz
  local corpus=$dir/corpus/$name seeds_dir=$dir/seeds/$name
  # The smoke starts from the seeds alone: what long runs learned would slow it down each time.
  [[ $smoke == yes ]] && { corpus=$dir/smoke/$name; rm -rf "$corpus"; }
  mkdir -p "$corpus" "$seeds_dir" "$dir/findings" "$dir/logs"
  rm -f "$seeds_dir"/*
  seeds "$name" | while read -r file; do cp "$file" "$seeds_dir/$(echo "$file" | tr / _)"; done
  local regression=()
  [[ -d $BUBBLE_ROOT/fuzz/corpus/$name ]] && regression=("$BUBBLE_ROOT/fuzz/corpus/$name")
  # Leaks are findings too; the limits make a hang or a memory hog one as well.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$BUBBLE_ROOT/fuzz/ubsan_suppressions.txt \
      "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/findings/$name-" \
      "$corpus" "$seeds_dir" "${regression[@]}" >"$dir/logs/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$name.log" | grep -o '[0-9]*$') runs in ${seconds}s, no finding"
  else
    echo "fuzz $name: FINDING, see $dir/logs/$name.log and $dir/findings/" >&2
    tail -40 "$dir/logs/$name.log" >&2
    return 1
  fi
}

smoke=no
case ${1:-} in
  "") script_help >&2; exit 2 ;;
  -h|--help) script_help; exit 0 ;;
  --list) printf '%s\n' "${names[@]}"; exit 0 ;;
  --smoke) chosen=("${names[@]}"); seconds=$smoke_seconds; smoke=yes ;;
  all) chosen=("${names[@]}"); seconds=${2:-60} ;;
  *)
    [[ " ${names[*]} " == *" $1 "* ]] || { echo "fuzz: no harness \"$1\" (--list)" >&2; exit 2; }
    chosen=("$1"); seconds=${2:-60} ;;
esac

build
jobs=$((BUBBLE_JOBS < 6 ? BUBBLE_JOBS : 6))
export -f run seeds
export BUBBLE_ROOT smoke
failed=0
printf '%s\n' "${chosen[@]}" | xargs -P "$jobs" -I{} bash -c "run {} $seconds" || failed=1
[[ $failed -eq 0 ]] || { echo "fuzz: findings above" >&2; exit 1; }
echo "fuzz: ${#chosen[@]} harness(es) ran ${seconds}s each, no finding"
