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
  WIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Classic Thornhop$' | head -n 1) ||
    fail "no game window appeared"
  # Wait until the real 800x600 window (not the small start-up one) is up.
  for _ in $(seq 100); do
    geom=$(xdotool getwindowgeometry "$WIN" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ "$geom" = "800x600" ] && break
    sleep 0.1
    WIN=$(xdotool search --onlyvisible --name '^Classic Thornhop$' | tail -n 1)
  done
  # Keys go to the focused window.
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WIN" ] && break
    sleep 0.05
  done
}

# Taps a key, as a person would.
press() {
  xdotool key "$1"
}

# Quits with F4 and waits for the game to end.
quit_game() {
  press F4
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

# Saves a screenshot with the game's own F10 key and prints its path once
# the file is complete.
screenshot() {
  local before shot=
  before=$(ls "$WORK"/Screenshot_*.png 2>/dev/null | wc -l)
  press F10
  for _ in $(seq 100); do
    if [ "$(ls "$WORK"/Screenshot_*.png 2>/dev/null | wc -l)" -gt "$before" ]; then
      shot=$(ls -t "$WORK"/Screenshot_*.png | head -n 1)
      identify "$shot" >/dev/null 2>&1 && break
    fi
    sleep 0.1
  done
  echo "$shot"
}
