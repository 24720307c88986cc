# Shared helpers of the end-to-end scripts. Each script runs under its own
# Xvfb server (DISPLAY is set) with the build directory as its first argument.

BUILD=${1:?build directory}
WORK=$(mktemp -d /tmp/thornhop-e2e-XXXXXX)
trap 'kill $GAME_PID 2>/dev/null; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$WORK/out.txt" ]; then
    echo "--- game output ---" >&2
    tail -n 40 "$WORK/out.txt" >&2
  fi
  exit 1
}

# A private copy of the program beside the shared data, so save files and
# screenshots land in the scratch directory.
install_game() {
  cp "$BUILD/thornhop" "$WORK/thornhop"
  ln -s "$BUILD/Data" "$WORK/Data"
}

# Starts the game; its standard output goes to $WORK/out.txt.
start_game() {
  (cd "$WORK" && exec ./thornhop >"$WORK/out.txt" 2>"$WORK/err.txt") &
  GAME_PID=$!
  WIN=$(timeout 20 xdotool search --sync --name '^Classic Thornhop$' | head -n 1) ||
    fail "no game window appeared"
  # Wait until the real 800x600 window (not the small start-up one) is up.
  for _ in $(seq 100); do
    geom=$(xdotool getwindowgeometry "$WIN" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ "$geom" = "800x600" ] && break
    sleep 0.1
    WIN=$(xdotool search --name '^Classic Thornhop$' | tail -n 1)
  done
}

# Presses a key long enough for a 16 ms update to see it.
press() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}

# Quits with F4. On a loaded machine an update can come late, so the key is
# pressed again until the game has gone.
quit_game() {
  for _ in $(seq 10); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    press F4 0.3
    for _ in $(seq 10); do
      kill -0 "$GAME_PID" 2>/dev/null || break
      sleep 0.1
    done
  done
  wait_game
}

# Waits for the game to exit; sets GAME_STATUS.
wait_game() {
  for _ in $(seq "${1:-100}"); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then fail "the game did not exit"; fi
  wait "$GAME_PID"
  GAME_STATUS=$?
}

# Saves a screenshot with the game's own F10 key and prints its path. The
# key is pressed again if a loaded machine let the first press go unseen.
screenshot() {
  local before
  before=$(ls "$WORK"/Screenshot_*.png 2>/dev/null | wc -l)
  for _ in $(seq 5); do
    press F10 0.15
    for _ in $(seq 10); do
      [ "$(ls "$WORK"/Screenshot_*.png 2>/dev/null | wc -l)" -gt "$before" ] && break 2
      sleep 0.1
    done
  done
  # Every frame rendered while F10 was down rewrote the file; wait until the
  # last write is complete.
  local shot
  shot=$(ls -t "$WORK"/Screenshot_*.png 2>/dev/null | head -n 1)
  for _ in $(seq 20); do
    [ -n "$shot" ] || break
    sleep 0.1
    identify "$shot" >/dev/null 2>&1 && break
  done
  echo "$shot"
}
