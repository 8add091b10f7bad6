#!/usr/bin/env bash
# The test command (CI runs exactly this): the formatting check, then every test twice, in a
# normal build and with AddressSanitizer + UBSan, clang-tidy, the play script from a fresh clone
# under a virtual display, and a short run of every fuzz harness. Both builds treat our warnings
# as errors (BUBBLE_WERROR=OFF lifts that, say for a newer compiler's new warnings); clang-tidy
# runs on the normal build's sources for four minutes (scripts/check-tidy.sh says which first).
#
# Each stage is named as it starts; one that prints nothing for a minute is said to be still
# running. The first failing stage stops the run. The end is one summary: every stage with its
# time and result, and the tests that ctest counted.
#
#   scripts/test.sh
#
# A stage is one line below: `stage "NAME" COMMAND [ARGS...]`, the command a script of its own.
set -euo pipefail
source "$(dirname "$0")/env.sh"
no_arguments "$@"
# (Exported: scripts/play-check.sh's build then matches this one and reuses its compiler cache.)
export BUBBLE_WERROR=${BUBBLE_WERROR:-ON}
werror=-DBUBBLE_WERROR=$BUBBLE_WERROR
release=$BUBBLE_ROOT/build/release
sanitize=$BUBBLE_ROOT/build/sanitize

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
names=() times=() results=()
failed=false
run_started=$SECONDS

# minutes SECONDS: "3:07".
minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# stage NAME COMMAND...: runs the command (a script, a program or a function of this file) with
# errexit, its output shown and kept for the summary; nothing once a stage has failed.
stage() {
  local name=$1 number=$((${#names[@]} + 1)); shift
  names+=("$name")
  if $failed; then
    times+=("-") results+=("not run")
    return 0
  fi
  local log=$logs/$number.log started=$SECONDS status=0
  echo "==> [$number] $name"
  : >"$log"
  # A minute without a line says the stage is still at work.
  (
    local size=0 now
    while sleep 60 >/dev/null 2>&1; do
      now=$(stat -c %s "$log" 2>/dev/null || echo 0)
      ((now != size)) || echo "    ... $name: still running, $(minutes $((SECONDS - started)))"
      size=$now
    done
  ) &
  local ticker=$!
  set +e
  (set -e; "$@") 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  kill "$ticker" 2>/dev/null
  wait "$ticker" 2>/dev/null || true
  times+=("$(minutes $((SECONDS - started)))")
  if ((status == 0)); then
    results+=("passed")
  else
    results+=("FAILED ($status)")
    failed=true
  fi
}

# summary: every stage, its time and result, the tests ctest ran; the exit status.
summary() {
  local tests=0 failures=0 counts i
  echo
  echo "==> Summary"
  for i in "${!names[@]}"; do
    printf '    %-44s %7s  %s\n' "${names[$i]}" "${times[$i]}" "${results[$i]}"
  done
  # ctest's own total: "100% tests passed, 0 tests failed out of 945".
  while read -r counts; do
    failures=$((failures + ${counts%% *}))
    tests=$((tests + ${counts##* }))
  done < <(cat "$logs"/*.log | sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p')
  echo "    ctest: $tests tests, $failures failed; $(minutes $((SECONDS - run_started))) in all"
  if $failed; then
    echo "The test command FAILED."
    return 1
  fi
  echo "All stages passed."
}

stage "dependencies" "$BUBBLE_ROOT/scripts/install-deps.sh"
stage "formatting" "$BUBBLE_ROOT/scripts/check-format.sh"
stage "generated content" "$BUBBLE_ROOT/scripts/check-content.sh"
stage "release build" configure_and_build "$release" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror"
stage "release tests" ctest --test-dir "$release" --output-on-failure -j "$BUBBLE_JOBS"
stage "level lint" "$release/tools/bubblesim/bubblesim" --content "$BUBBLE_ROOT/content" lint --all
stage "the strong bot wins every shipped level" "$BUBBLE_ROOT/scripts/check-winnable.sh"
stage "clang-tidy" "$BUBBLE_ROOT/scripts/check-tidy.sh" --build-dir "$release" --within 4
stage "the same play on aarch64 and armhf" "$BUBBLE_ROOT/scripts/cross-check.sh"
stage "the game in a browser" "$BUBBLE_ROOT/scripts/web.sh" test
stage "play.sh from a fresh clone, window" "$BUBBLE_ROOT/scripts/play-check.sh"
# Line tables are all that the sanitizers' reports need, and a sixth less to compile than -g.
stage "sanitizer build" configure_and_build "$sanitize" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DBUBBLE_SANITIZE=ON "$werror"
stage "sanitizer tests" ctest --test-dir "$sanitize" --output-on-failure -j "$BUBBLE_JOBS"
stage "fuzz smoke" "$BUBBLE_ROOT/scripts/fuzz.sh" --smoke  # every fuzz harness a few seconds
summary
