#!/usr/bin/env bash
# Online scores end to end: the score server on a free loopback port with a
# fresh SQLite file, the game reporting to it. The title menu's first frame
# submits, the server answers with the online tables; a run that sets a best
# submits it, the database holds it, the menu's "Top Online" panel and the
# server's page show it.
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

# A player named "ONLINE E2E": a short settings file with only the name
# slots 50..55 (two 6-bit symbols each); every other slot is marked unset
# and keeps its default.
le32() {
  local v=$(($1 & 0xFFFFFFFF))
  printf "\\x%02x\\x%02x\\x%02x\\x%02x" $((v & 255)) $(((v >> 8) & 255)) \
    $(((v >> 16) & 255)) $(((v >> 24) & 255))
}
{
  for _ in $(seq 50); do printf "$(le32 -99999)"; done
  for v in 6426 5143 4121 4096 4100 0; do printf "$(le32 "$v")"; done
} >"$WORK/Settings.sav"
export THORNHOP_TEST_SCORE_HOST="127.0.0.1:$PORT"
export ALSOFT_DRIVERS=nonexistent
start_game

# The title menu's first frame submits and is answered.
wait_for 'grep -q "GET /Scores.php?Game=0604&Score=.* 200 " "$WORK/server.txt"' 300 ||
  fail "no submission reached the server: $(cat "$WORK/server.txt")"
grep -q '> Sending Highscores$' "$WORK/out.txt" || fail "the game did not log its submission"
grep -q 'No Connection\|Unable to Connect' "$WORK/out.txt" && fail "the game could not connect"

# One run of "Path A": go is held until the ball meets a spike; the run set
# the first best of the mode, which goes out at once.
sleep 0.5
press Return
sleep 0.3
press Up
sleep 0.3
press Return
wait_for 'grep -q "> Load Image : bg[0-9][0-9] $" "$WORK/out.txt"' 100 || fail "no run started"
xdotool keydown Right
wait_for '[ "$(grep -c "GET /Scores.php?Game=0604&Score=.* 200 " "$WORK/server.txt")" -ge 2 ]' 600
sent=$?
xdotool keyup Right
[ "$sent" -eq 0 ] || fail "the new best was not submitted: $(cat "$WORK/server.txt")"

# The "Top Online" panel: a dark panel at the left edge with the white title
# and, in the first row, the player's name in white (empty until the best
# was stored; the backdrop there is otherwise coloured). The banner shrinks
# away over the menu first.
white_in() {
  convert "$1" -crop "$2" +repage -fx 'r>0.9&&g>0.9&&b>0.9' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
title=0
row=0
for _ in $(seq 20); do
  sleep 1
  shot=$(screenshot)
  [ -n "$shot" ] && [ -f "$shot" ] || continue
  mv "$shot" "$WORK/menu-after-run.png"
  title=$(white_in "$WORK/menu-after-run.png" 180x34+8+113)
  row=$(white_in "$WORK/menu-after-run.png" 180x24+8+148)
  [ "$title" -ge 40 ] && [ "$row" -ge 40 ] && break
done
[ "$title" -ge 40 ] || fail "no \"Top Online\" title on the menu ($title white pixels)"
[ "$row" -ge 40 ] || fail "no name in the first online row ($row white pixels)"
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

# The game's own best of "Path A" (score index 20, in the second checksum
# group of the score file) is what the database holds for mode 1.
best=$(od -An -t d4 -j 488 -N 4 "$WORK/Save_604_Classic_Thornhop.sav" | tr -d ' ')
[ -n "$best" ] && [ "$best" -gt 0 ] || fail "the run left no best in the score file ($best)"
stored=$(sqlite3 "$WORK/scores.db" "SELECT name || '|' || score FROM scores WHERE mode = 1")
[ "$stored" = "ONLINE E2E  |$best" ] || fail "the database holds '$stored', not the best $best"

# The server's page shows the same table.
page=$(http_get /)
printf '%s' "$page" | grep -q "$(printf '%08d' "$best")" || fail "the page does not show $best"
printf '%s' "$page" | grep -q '<td class="name">ONLINE E2E  </td>' || fail "the page lacks the name"

if [ -n "${THORNHOP_SHOTS:-}" ]; then
  mkdir -p "$THORNHOP_SHOTS"
  cp "$WORK/menu-after-run.png" "$THORNHOP_SHOTS/online-menu-after-run.png"
fi
echo "online: ok (best $best)"
