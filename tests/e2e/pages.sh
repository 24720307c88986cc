#!/usr/bin/env bash
# Every page of the real program, driven only by key presses and mouse
# clicks: a run that scores is filed and shown on the mode list's board; the
# name typed on the on-screen keyboard shows on the title menu; a lowered
# music volume and a key rebound to "Button 1" are kept; F4 in the middle of
# a run still files it; and all of it is still there after a restart.
# Screenshots taken on the way with F10 are kept in $THORNHOP_SHOTS when
# that is set.
set -u
. "$(dirname "$0")/lib.bash"
install_game
export ALSOFT_DRIVERS=nonexistent

SCORES="$WORK/Save_604_Classic_Thornhop.sav"
SETTINGS="$WORK/Settings.sav"

# The 32-bit value at a byte offset of a file.
int_at() { od -An -td4 -j "$2" -N 4 "$1" 2>/dev/null | tr -d ' '; }
# Score entry i of the score file (groups of 37 values and a checksum after
# the first two values and their checksum).
score_at() { int_at "$SCORES" $((416 + ($1 - 2) * 4)); }
file_size() { stat -c %s "$1" 2>/dev/null; }
setting_at() { int_at "$SETTINGS" $(($1 * 4)); }

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local n=$1
  shift
  for _ in $(seq "$n"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
is() { [ "$("${@:2}")" = "$1" ]; }
positive() { [ "$("$@")" -gt 0 ] 2>/dev/null; }
# Every run loads a new floor; the loader loads the first one.
runs_started() { echo $(($(grep -c '> Load Image : fla[0-9][0-9] $' "$WORK/out.txt") - 1)); }

# The start-up save comes after the loader: once the score file has been
# written in full since the game started, the menu is up.
saved_since() {
  [ "$(file_size "$SCORES")" = 90788 ] &&
    awk -v m="$(stat -c %.3Y "$SCORES")" -v t="$1" 'BEGIN { exit !(m >= t) }'
}
start_and_wait_menu() {
  local t
  t=$(date +%s.%3N)
  start_game
  wait_for 200 saved_since "$t" || fail "no start-up save"
  sleep 0.5
}

# A mouse click at virtual (= window) coordinates.
click() {
  xdotool mousemove --window "$WIN" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.25
}

keep() {
  mv "$1" "$WORK/$2.png"
  if [ -n "${THORNHOP_SHOTS:-}" ]; then
    mkdir -p "$THORNHOP_SHOTS"
    cp "$WORK/$2.png" "$THORNHOP_SHOTS"/
  fi
}
shot() {
  local s
  s=$(screenshot)
  # The pictures are for a person to look at, not checks: a screenshot key
  # the game missed is reported and the run goes on.
  if [ -z "$s" ] || [ ! -f "$s" ]; then
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the screenshot $1"
    echo "note: no screenshot for $1" >&2
    return 0
  fi
  keep "$s" "$1"
}
# Taps a key n times at a person's pace.
taps() {
  local key=$1 n=$2
  for _ in $(seq "$n"); do
    press "$key"
    sleep 0.25
  done
}

# ---- First start: a run that scores ------------------------------------------
start_and_wait_menu
press Return # "Start Game"
sleep 0.3
press Up # "Path B" to "Path A"
sleep 0.3
shot 01-modes-empty
press Return
wait_for 100 is 1 runs_started || fail "no run started"

xdotool keydown Right
sleep 1.2
shot 02-game-score-line
# The run ends on the second spike; the banner then holds the controls for
# two seconds, so the go key can stay down a little longer than needed.
sleep 3.3
xdotool keyup Right
# The menu files the run and saves.
wait_for 150 positive score_at 20 || fail "the finished run was not filed"
first=$(score_at 20)
[ "$(score_at 25)" = "$first" ] || fail "last five starts with $(score_at 25), not $first"

# ---- Name entry: the one-time prompt after a first run without a name --------
# It opens once the banner has shrunk away: wait until a screenshot shows
# the light face of the keyboard's "1" key (beside its label), where the menu
# is dark.
key_face() {
  local s v
  s=$(screenshot)
  [ -n "$s" ] && [ -f "$s" ] || return 1
  v=$(convert "$s" -depth 8 -format '%[fx:int(255*p{175,385}.g)]' info: 2>/dev/null)
  mv "$s" "$WORK/prompt.png"
  [ "${v:-0}" -gt 200 ]
}
wait_for 30 key_face || fail "the name prompt did not open after the first run"
keep "$WORK/prompt.png" 03-name-prompt
# On the on-screen keyboard: shift, "b", "o" (x0 190, y0 400, keys 42 apart).
click 190 526
click 400 526
click 526 442
shot 04-name-typed
press Return # finishes the name and saves it
wait_for 100 is $((13 | (52 << 8))) setting_at 50 || fail "the name 'Bo' was not saved"

# Back on the mode list, whose board shows the run.
sleep 0.5
shot 05-modes-board
press x # back to the main list
sleep 0.3
shot 06-menu-name

# ---- Options: lower the music volume -------------------------------------------
taps Down 2 # "Options"
press Return
sleep 0.5
taps Down 2 # "Music Volume"
taps Left 3
shot 07-options
press Escape # leaves and saves
wait_for 100 is 4 setting_at 1 || fail "music volume $(setting_at 1) was not saved as 4"

# ---- Key redefinition: bind G to "Button 1" -----------------------------------
sleep 0.3
press Return # "Options" again
sleep 0.5
taps Down 7 # "Controller"
press Return
sleep 0.5
taps Down 4 # from "Test" over the pad rows to "Down"
press Right # "Button 1"
shot 08-redefine
press z # capture
sleep 0.3
shot 09-redefine-capture
press g
wait_for 50 grep -q '^Button Caught 71$' "$WORK/out.txt" || fail "G was not caught"
sleep 0.3
shot 10-redefine-bound
press Escape # back to the options, saving
sleep 0.5
press Escape # back to the menu
sleep 0.5

# ---- A run started with G, quit with F4 in the middle ----------------------------
taps Up 2 # "Start Game"
press g
sleep 0.3
press g # starts "Path A"
wait_for 100 is 2 runs_started || fail "G did not start a run"
sleep 1
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(int_at "$SCORES" 0)" = 2 ] || fail "play count $(int_at "$SCORES" 0), not 2"
[ "$(score_at 25)" = 0 ] || fail "the run quit with F4 was not filed (latest $(score_at 25))"
[ "$(score_at 26)" = "$first" ] || fail "the first run is not second in the last five"

# ---- Restart: everything kept ---------------------------------------------------
start_and_wait_menu
[ "$(score_at 20)" = "$first" ] || fail "best score $(score_at 20) after the restart"
[ "$(setting_at 1)" = 4 ] || fail "music volume $(setting_at 1) after the restart"
[ "$(setting_at 50)" = $((13 | (52 << 8))) ] || fail "name lost after the restart"
shot 11-menu-restart
press g # "Start Game" with the rebound key
sleep 0.5
shot 12-modes-restart
press g
wait_for 100 is 1 runs_started || fail "G no longer starts a run after the restart"
sleep 0.5
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

echo "pages: ok"
