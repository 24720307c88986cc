#!/usr/bin/env bash
# The real program opens its window, logs its start-up, and ends cleanly on
# F4 and on the window's close request, with and without an audio device.
set -u
. "$(dirname "$0")/lib.bash"
install_game

check_exit_lines() {
  grep -Eq '^Runtime : [0-9]+:[0-5][0-9]$' "$WORK/out.txt" || fail "no runtime line"
  tail -n 3 "$WORK/out.txt" | head -n 2 | tr '\n' '|' | grep -q '^Farewell happy gamer|-=-=-=-=-=-=-=-=-|$' ||
    fail "farewell lines missing"
  [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
}

# 1. A sound device (OpenAL Soft's wave writer), quit with F4.
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$WORK/mix.wav" >"$WORK/alsoft.conf"
export ALSOFT_CONF="$WORK/alsoft.conf"
start_game
geom=$(xdotool getwindowgeometry "$WIN" | sed -n 's/.*Geometry: //p')
[ "$geom" = "800x600" ] || fail "window is $geom, not 800x600"
name=$(xdotool getwindowname "$WIN")
[ "$name" = "Classic Thornhop" ] || fail "window title is '$name'"
sleep 1
quit_game
head -n 3 "$WORK/out.txt" | tr '\n' '|' | grep -q '^|-=-=-=-=-=-=-=-=-|VORNFrame - v0.95|$' ||
  fail "start banner missing"
sed -n 4p "$WORK/out.txt" | grep -q '^       1> ' || fail "log lines are not numbered from 1"
grep -q '^ *[0-9]*> Opened Window$' "$WORK/out.txt" || fail "no 'Opened Window'"
grep -q '^ *[0-9]*> OpenAL Audio Engaged!$' "$WORK/out.txt" || fail "no 'OpenAL Audio Engaged!'"
check_exit_lines
unset ALSOFT_CONF

# 2. No audio device, closed through the window's close request.
export ALSOFT_DRIVERS=nonexistent
start_game
sleep 1
"$X11CLOSE" "$WIN" || fail "could not send the close request"
wait_game
grep -q '^ *[0-9]*> Audio Device Error$' "$WORK/out.txt" || fail "no 'Audio Device Error'"
check_exit_lines

# 3. No display at all: the reason is logged and the game ends with a
# failure status instead of running on without a window.
(cd "$WORK" && DISPLAY= exec ./thornhop >"$WORK/out.txt" 2>"$WORK/err.txt") &
GAME_PID=$!
wait_game 300
[ "$GAME_STATUS" -ne 0 ] || fail "exit status 0 without a display"
grep -q '^ *[0-9]*> No window could be opened; the game stops$' "$WORK/out.txt" ||
  fail "no line saying why the game stops"
[ "$(grep -c "not initialized" "$WORK/err.txt")" -lt 10 ] || fail "errors repeat on standard error"
echo "startup: ok"
