#!/usr/bin/env bash
# A window closed while the start-up save is still running leaves both save
# files complete: the game finishes the pending save before it shuts down.
# Usage: save_on_close.sh <build dir>   (run under its own X server)
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/thornhop-e2e-XXXXXX)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- game output ----"
  cat "$work/out.txt" 2>/dev/null || true
  exit 1
}

cp "$build/thornhop" "$work/thornhop"
ln -s "$build/Data" "$work/Data"

settings="$work/Settings.sav"
scores="$work/Save_604_Classic_Thornhop.sav"
# Files left by an earlier run, longer than the format and full of a filler
# byte: whatever the saver has not reached when the game stops stays filler.
head -c 4500 /dev/zero | tr '\0' '\253' >"$settings"
head -c 90792 /dev/zero | tr '\0' '\253' >"$scores"

ms() { date +%s%3N; }

start=$(ms)
(cd "$work" && ALSOFT_DRIVERS=nonexistent exec ./thornhop >"$work/out.txt" 2>&1) &
pid=$!

# Close as soon as the game's window is up (not the small one that exists
# while audio starts): the save needs 60 update steps (about a second) and
# starts only after that window has opened.
win=
for _ in $(seq 1 400); do
  for w in $(xdotool search --name '^Classic Thornhop$' 2>/dev/null || true); do
    geom=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p' || true)
    [ "$geom" = "800x600" ] && win=$w
  done
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its window appeared"
  sleep 0.02
done
[ -n "$win" ] || fail "no window"
xdotool key F4
sent=$(($(ms) - start))

for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then fail "the game did not stop after F4"; fi
wait "$pid" || fail "the game exited with an error"
pid=

grep -q "Farewell happy gamer" "$work/out.txt" || fail "no farewell line"
# The save starts with the first update and needs 60 of them, so a window
# closed this early was closed in the middle of it.
echo "F4 went down ${sent} ms after the start"

size() { stat -c %s "$1"; }
[ "$(size "$settings")" -eq 4500 ] || fail "settings file size $(size "$settings")"
[ "$(size "$scores")" -eq 90792 ] || fail "score file size $(size "$scores")"

# Every byte the format covers was rewritten: the filler survives only in
# the four bytes past the end of each format.
words() { head -c "$2" "$1" | od -An -v -tx4 -w4; }
[ "$(words "$settings" 4496 | grep -c abababab || true)" -eq 0 ] || fail "settings still hold filler"
[ "$(words "$scores" 90788 | grep -c abababab || true)" -eq 0 ] || fail "score file still holds filler"
[ "$(tail -c 4 "$settings" | od -An -tx4 | tr -d ' ')" = abababab ] || fail "settings tail"
[ "$(tail -c 4 "$scores" | od -An -tx4 | tr -d ' ')" = abababab ] || fail "score tail"
# Default volumes; the filler failed the score checks, so the table was
# cleared (mode cursor back to 1) and every score and checksum is 0.
[ "$(od -An -td4 -N8 "$settings" | tr -s ' ')" = " 7 7" ] || fail "settings values"
[ "$(od -An -td4 -j4 -N4 "$scores" | tr -d ' ')" = 1 ] || fail "mode cursor"
nonzero=$(od -An -v -td4 -w4 -j404 -N$((90788 - 404)) "$scores" | tr -d ' ' | grep -vc '^0$' || true)
[ "$nonzero" -eq 0 ] || fail "$nonzero non-zero score words"
echo "PASS"
