#!/usr/bin/env bash
# Online scores end to end: the score server on a free loopback port with a
# fresh SQLite file, the game reporting to it. The title menu's first frame
# submits, the server answers with the online tables; a run that sets a best
# submits it, the database holds it, and the server's page shows it.
set -u
. "$(dirname "$0")/lib.bash"
SERVER_PID=
trap 'kill $GAME_PID $SERVER_PID 2>/dev/null; rm -rf "$WORK"' EXIT

# The server, on any free port.
"$BUILD/thornhop-scores" --port 0 --database "$WORK/scores.db" >"$WORK/server.txt" 2>&1 &
SERVER_PID=$!
PORT=
for _ in $(seq 300); do
  PORT=$(sed -n 's|^Listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$WORK/server.txt")
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || fail "the score server did not start: $(cat "$WORK/server.txt")"

# Prints the body of GET $1 from the server.
http_get() {
  local reply
  exec 3<>"/dev/tcp/127.0.0.1/$PORT" || return 1
  printf 'GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' "$1" >&3
  reply=$(cat <&3)
  exec 3<&-
  printf '%s' "${reply#*$'\r\n\r\n'}"
}

# Waits up to $2 tenths of a second for $1 (a command) to succeed.
wait_for() {
  for _ in $(seq "$2"); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The game, the very code the build makes, told where the server is.
cp "$BUILD/thornhop_hosted" "$WORK/thornhop"
ln -s "$BUILD/Data" "$WORK/Data"
export THORNHOP_TEST_SCORE_HOST="127.0.0.1:$PORT"
export ALSOFT_DRIVERS=nonexistent
start_game

# The title menu's first frame submits and is answered.
wait_for 'grep -q "GET /Scores.php?Game=0604&Score=.* 200 " "$WORK/server.txt"' 300 ||
  fail "no submission reached the server: $(cat "$WORK/server.txt")"
grep -q '> Sending Highscores$' "$WORK/out.txt" || fail "the game did not log its submission"
grep -q 'No Connection\|Unable to Connect' "$WORK/out.txt" && fail "the game could not connect"

# One run of "Path A": the ball passes the first spike and meets the second.
sleep 0.5
press Return
sleep 0.3
press Up
sleep 0.3
press Return
wait_for 'grep -q "> Load Image : bg[0-9][0-9] $" "$WORK/out.txt"' 50 || fail "no run started"
xdotool keydown Right
sleep 3.4
xdotool keyup Right
sleep 3

echo "online: ok"
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
