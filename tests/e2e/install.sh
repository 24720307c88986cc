#!/usr/bin/env bash
# The installed game: `cmake --install` lays out the program, its data, the
# command, the menu entry and the icons under a prefix; the command started
# from elsewhere runs the game from the prefix. The program folder is made
# really read-only for the game (a read-only mount, which binds root too), so
# the saves and screenshots go to $XDG_DATA_HOME/classic-thornhop: a run is
# played, the game quits and starts again, and the play count carries on.
# cpack makes a .deb that depends on run-time libraries only.
set -u
. "$(dirname "$0")/lib.bash"

PREFIX=$WORK/prefix
GAMEDIR=$PREFIX/lib/classic-thornhop
export XDG_DATA_HOME=$WORK/xdg
SAVES=$XDG_DATA_HOME/classic-thornhop
SCORES=$SAVES/Save_604_Classic_Thornhop.sav
export ALSOFT_DRIVERS=nonexistent
trap 'kill $GAME_PID 2>/dev/null; chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT

# ---- The layout --------------------------------------------------------------
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.txt" 2>&1 ||
  { cat "$WORK/install.txt" >&2; fail "cmake --install failed"; }
for f in bin/thornhop lib/classic-thornhop/thornhop lib/classic-thornhop/Data/604/logo.png \
  lib/classic-thornhop/Data/604/audio/pressured.ogg share/applications/classic-thornhop.desktop; do
  [ -f "$PREFIX/$f" ] || fail "$f was not installed"
done
[ -x "$PREFIX/bin/thornhop" ] || fail "the command is not executable"
for n in 16 24 32 48 64 128 256; do
  icon=$PREFIX/share/icons/hicolor/${n}x${n}/apps/classic-thornhop.png
  [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${n}x${n}" ] ||
    fail "no ${n}x${n} PNG icon"
done
entry=$PREFIX/share/applications/classic-thornhop.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
grep -qx "Exec=$PREFIX/bin/thornhop" "$entry" || fail "the menu entry does not start the command"
grep -qx "Icon=classic-thornhop" "$entry" || fail "the menu entry names another icon"
ls "$GAMEDIR" | sort >"$WORK/before.txt"

# ---- A read-only program folder ------------------------------------------------
# readonly_run runs "$@" (in place of the calling shell) with the program
# folder read-only for it. Root writes through any permission bits, so for
# root the folder is mounted read-only in a private mount namespace, or, where
# namespaces are not allowed, the game runs as the unprivileged user nobody.
# Anyone else gets the write bits taken away.
mkdir -p "$WORK/elsewhere"
if [ "$(id -u)" -ne 0 ]; then
  chmod -R a-w "$GAMEDIR"
  readonly_run() { exec "$@"; }
elif unshare -m sh -c 'mount --bind -o ro "$1" "$1"' sh "$GAMEDIR" 2>/dev/null; then
  readonly_run() {
    exec unshare -m sh -c 'mount --bind -o ro "$1" "$1" && shift && exec "$@"' sh "$GAMEDIR" "$@"
  }
elif id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  chmod 755 "$WORK"
  mkdir -p "$XDG_DATA_HOME"
  chown nobody "$XDG_DATA_HOME"
  cp "${XAUTHORITY:-/dev/null}" "$WORK/xauth"
  chmod 644 "$WORK/xauth"
  readonly_run() {
    XAUTHORITY=$WORK/xauth HOME=$WORK/elsewhere exec setpriv --reuid=nobody \
      --regid="$(id -g nobody)" --clear-groups "$@"
  }
else
  fail "no way to make the program folder read-only for root (no mount namespace, no user nobody)"
fi
(readonly_run true) || fail "cannot run a program with the program folder read-only"
(readonly_run sh -c 'touch "$1/probe"' sh "$GAMEDIR" 2>/dev/null) &&
  fail "the program folder is still writable for the game"

# Starts the installed command from another folder; its output goes to
# $WORK/out.txt. Returns once the loader is done.
start_installed() {
  : >"$WORK/out.txt" # not the last start's log
  (cd "$WORK/elsewhere" && readonly_run "$PREFIX/bin/thornhop" >"$WORK/out.txt" 2>"$WORK/err.txt") &
  GAME_PID=$!
  for _ in $(seq 300); do
    grep -q '> Load Image : stars $' "$WORK/out.txt" && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    sleep 0.1
  done
  grep -q '> Load Image : stars $' "$WORK/out.txt" || fail "the loader did not finish"
  sleep 1.5 # the rest of the loading screen
}

plays() { od -An -t d4 -N 4 "$SCORES" 2>/dev/null | tr -d ' '; }

# "Start Game", start the highlighted course and hold go until a spike ends
# the run and the save after it holds the expected play count.
play_run() {
  local want=$1
  press Return
  sleep 0.3
  press Return
  sleep 0.5
  xdotool keydown Right
  for _ in $(seq 600); do
    [ "$(plays)" = "$want" ] && break
    sleep 0.1
  done
  xdotool keyup Right
  [ "$(plays)" = "$want" ] || fail "play count in the score file is '$(plays)', not $want"
}

# ---- First start: no saves yet -------------------------------------------------
start_installed
grep -q "^ *[0-9]*> Save folder: $SAVES\$" "$WORK/out.txt" || fail "the log does not name $SAVES"
play_run 1
shots=$(ls "$SAVES"/Screenshot_604_*.png 2>/dev/null | wc -l)
for _ in $(seq 5); do
  press F10 0.15
  sleep 1
  [ "$(ls "$SAVES"/Screenshot_604_*.png 2>/dev/null | wc -l)" -gt "$shots" ] && break
done
[ "$(ls "$SAVES"/Screenshot_604_*.png 2>/dev/null | wc -l)" -gt "$shots" ] ||
  fail "F10 saved no screenshot in $SAVES"
shot=$(ls -t "$SAVES"/Screenshot_604_*.png | head -n 1)
for _ in $(seq 20); do
  identify "$shot" >/dev/null 2>&1 && break
  sleep 0.1
done
[ "$(identify -format '%m %wx%h' "$shot")" = "PNG 800x600" ] || fail "the screenshot is not an 800x600 PNG"
[ -n "${THORNHOP_SHOTS:-}" ] && mkdir -p "$THORNHOP_SHOTS" && cp "$shot" "$THORNHOP_SHOTS/installed.png"
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ -f "$SAVES/Settings.sav" ] || fail "no settings file in $SAVES"
grep -q 'Error Writing File' "$WORK/out.txt" && fail "a save failed"

# ---- Second start: the scores are read back and the count goes on --------------
start_installed
grep -q 'Error Reading File' "$WORK/out.txt" && fail "the saves were not found again"
play_run 2
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q 'Error Writing File' "$WORK/out.txt" && fail "a save failed"
[ "$(plays)" = "2" ] || fail "play count after the second start is '$(plays)', not 2"
ls "$GAMEDIR" | sort | cmp -s - "$WORK/before.txt" || fail "the program folder was written"

# ---- The Debian package ----------------------------------------------------------
cpack -G DEB -B "$WORK/pkg" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.txt" 2>&1 ||
  { cat "$WORK/cpack.txt" >&2; fail "cpack failed"; }
deb=$(ls "$WORK"/pkg/classic-thornhop_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libglfw3 libopenal1 libgl1; do
  echo "$depends" | grep -q "\\b$lib\\b" || fail "the package does not depend on $lib: $depends"
done
echo "$depends" | grep -q -- '-dev\b' && fail "the package depends on a development package: $depends"
dpkg-deb -c "$deb" >"$WORK/contents.txt"
for f in ./usr/bin/thornhop ./usr/lib/classic-thornhop/thornhop \
  ./usr/lib/classic-thornhop/Data/604/logo.png ./usr/share/applications/classic-thornhop.desktop \
  ./usr/share/icons/hicolor/48x48/apps/classic-thornhop.png; do
  grep -q " $f\$" "$WORK/contents.txt" || fail "the package lacks $f"
done
dpkg-deb -x "$deb" "$WORK/unpacked"
grep -qx "Exec=/usr/bin/thornhop" "$WORK/unpacked/usr/share/applications/classic-thornhop.desktop" ||
  fail "the packaged menu entry does not start /usr/bin/thornhop"

echo "install: ok"
