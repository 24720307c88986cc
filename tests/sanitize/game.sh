#!/usr/bin/env bash
# One end-to-end run of the sanitized game, under its own Xvfb and without a
# sound device: it loads, reaches the title menu, starts "Path A", plays until
# the ball meets a spike, returns to the menu and quits on F4. The sanitized
# game is several times slower, so each step waits for the game's own log
# line rather than for a fixed time. Fails on a crash, a non-zero exit or
# any sanitizer report (the caller's log_path collects those).
# Usage (from scripts/sanitize): xvfb-run -a bash tests/sanitize/game.sh build-san
set -u
. "$(dirname "$0")/../e2e/lib.bash"
install_game
export ALSOFT_DRIVERS=nonexistent

# Waits up to $2 seconds for a line matching $1 in the game's output.
wait_log() {
  for _ in $(seq $(($2 * 10))); do
    grep -Eq "$1" "$WORK/out.txt" && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no '$1' within $2 s"
}

start_game
wait_log '> Load Image : logo $' 90
# The 75 loading steps are done once the menu has sent its scores (or tried).
wait_log '> Sending Highscores$' 90
sleep 1
# "Start Game", up from "Path B" to "Path A", start it.
press Return
sleep 1
press Up
sleep 1
press Return
wait_log '> Load Image : bg[0-9][0-9] $' 60
# Hold go until the run has ended and the menu is back (the scores are sent
# again only for a new best, so the save is the sign).
xdotool keydown Right
for _ in $(seq 300); do
  [ -f "$WORK/Save_604_Classic_Thornhop.sav" ] &&
    [ "$(od -An -t d4 -N 4 "$WORK/Save_604_Classic_Thornhop.sav" | tr -d ' ')" = "1" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during the run"
  sleep 0.2
done
xdotool keyup Right
plays=$(od -An -t d4 -N 4 "$WORK/Save_604_Classic_Thornhop.sav" 2>/dev/null | tr -d ' ')
[ "$plays" = "1" ] || fail "no finished run saved (play count '$plays')"
sleep 2
# F11 twice (fullscreen and back) and F10 (a screenshot) on the way out.
press F11
sleep 2
press F11
sleep 2
press F10
sleep 2
press F4
wait_game 600
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
ls "$WORK"/Screenshot_*.png >/dev/null 2>&1 || fail "no screenshot"
echo "sanitized game: ok"
