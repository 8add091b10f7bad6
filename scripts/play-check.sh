#!/usr/bin/env bash
# The first command of a newcomer, checked as one would run it: scripts/play.sh in a fresh clone
# of this checkout (its uncommitted changes and new files included), with a virtual display
# (Xvfb, started here and stopped here).
#   1. play.sh builds both programs and opens the window: a screenshot of the display's root
#      window must not be blank (it is kept as build/play-check/window.png);
#   2. after a change to a game source, the next play.sh rebuilds and runs the new program.
# The clone's build shares the compiler cache with this checkout's (scripts/env.sh), so it
# costs the link of two programs and what this checkout has not compiled yet.
#
#   scripts/play-check.sh
set -euo pipefail
source "$(dirname "$0")/env.sh"
no_arguments "$@"
for tool in Xvfb import convert git; do
  command -v "$tool" >/dev/null ||
    { echo "play-check: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

work=$BUBBLE_ROOT/build/play-check
clone=$work/clone
rm -rf "$work"
mkdir -p "$work/progress"
started=$SECONDS
step() { echo "play-check: $* ($((SECONDS - started)) s)"; }
fail() { echo "play-check: $*" >&2; exit 1; }

xvfb= play=
stop() {
  [[ -z $play ]] || kill -- "-$play" 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$clone"
}
trap stop EXIT

git clone --quiet "$BUBBLE_ROOT" "$clone"
git -C "$BUBBLE_ROOT" diff HEAD --binary >"$work/changes.patch"
[[ ! -s $work/changes.patch ]] || git -C "$clone" apply "$work/changes.patch"
git -C "$BUBBLE_ROOT" ls-files -z --others --exclude-standard |
  tar -C "$BUBBLE_ROOT" --null -T - -cf - | tar -C "$clone" -xf -
step "fresh clone in $clone"

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.2; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY
step "Xvfb on $DISPLAY"

# play RUN FRAMES: play.sh in the clone, in the background, in a process group of its own.
play() {
  : >"$work/$1.out"
  setsid "$clone/scripts/play.sh" --data "$work/progress" --frames "$2" \
    >"$work/$1.out" 2>"$work/$1.err" &
  play=$!
}
# finish RUN: waits for play.sh to end (the window closes after its frames); it must succeed.
finish() {
  local status=0
  wait "$play" || status=$?
  play=
  [[ $status -eq 0 ]] || fail "play.sh failed ($status): $(cat "$work/$1.out" "$work/$1.err")"
  if grep '^The bot plays\|No window\|could not open' "$work/$1.out" >&2; then
    fail "play.sh did not open the window"
  fi
  if grep '^ALSA lib' "$work/$1.err" >&2; then fail "ALSA's own lines reached the terminal"; fi
}
# built RUN: waits until play.sh has built (it says so), at most BUBBLE_PLAY_CHECK_MINUTES.
built() {
  local limit=$((SECONDS + 60 * ${BUBBLE_PLAY_CHECK_MINUTES:-30}))
  until grep '^Built ' "$work/$1.out"; do
    kill -0 "$play" 2>/dev/null || fail "play.sh stopped: $(cat "$work/$1.out" "$work/$1.err")"
    ((SECONDS < limit)) || fail "play.sh has not built in time"
    sleep 1
  done
}

# 1. The window opens and draws: the loading screen, then the title screen within a second or
# two; fifteen seconds of frames leave time to look.
play first 900
built first
colours=0
for _ in $(seq 20); do
  sleep 1
  import -window root "$work/window.png" 2>/dev/null || continue
  colours=$(convert "$work/window.png" -format '%k' info:)
  # A blank root window has one colour; the title screen has hundreds.
  ((colours < 50)) || break
done
((colours >= 50)) || fail "the window stayed blank ($colours colours; $work/window.png)"
# The title screen, not just the loading screen: a few seconds more, the same test.
sleep 3
import -window root "$work/window.png"
colours=$(convert "$work/window.png" -format '%k' info:)
((colours >= 50)) || fail "the title screen is blank ($colours colours; $work/window.png)"
finish first
step "the window opened and drew ($colours colours in $work/window.png)"

# 2. A change to a game source: the next play.sh must run a program built from it.
mark="play-check $RANDOM$RANDOM"
cat >>"$clone/game/app/welcome.cpp" <<EOF

// Written by scripts/play-check.sh: the program that runs says it was built from this change.
[[maybe_unused]] static const int playCheckMark = std::fprintf(stderr, "%s\n", "$mark");
EOF
sed -i '1a #include <cstdio>' "$clone/game/app/welcome.cpp"
play second 60
built second
finish second
grep -x "$mark" "$work/second.err" >/dev/null ||
  fail "after the change play.sh ran an old program: $(cat "$work/second.out" "$work/second.err")"
step "after a change to game/app/welcome.cpp, play.sh rebuilt and ran the new program"
