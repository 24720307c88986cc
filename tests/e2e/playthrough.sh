#!/usr/bin/env bash
# The real program, driven only by key presses: it loads, shows the title
# menu, starts "Path A", plays until the ball meets a spike, shows the
# "Game" "Over" banner, comes back to the menu and quits on F4. Screenshots
# taken on the way with F10 are kept in $THORNHOP_SHOTS when that is set.
set -u
. "$(dirname "$0")/lib.bash"
install_game

# Mean red, green and blue of a screenshot, 0..255 each.
mean_rgb() {
  convert "$1" -resize 1x1\! -depth 8 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
pixel_rgb() {
  convert "$1" -depth 8 -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
check_png() {
  [ -n "$1" ] && [ -f "$1" ] || fail "no screenshot for $2"
  [ "$(identify -format '%m %wx%h' "$1")" = "PNG 800x600" ] || fail "$2 screenshot is not an 800x600 PNG"
}

printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$WORK/mix.wav" >"$WORK/alsoft.conf"
export ALSOFT_CONF="$WORK/alsoft.conf"
start_game

# The loading screen: a violet gradient behind the assembling logo.
sleep 0.3
loading=$(screenshot)
check_png "$loading" loading
read -r r g b <<<"$(pixel_rgb "$loading" 4 4)"
[ "$r" -ge 30 ] && [ "$r" -le 50 ] && [ "$g" -le 10 ] && [ "$b" -ge 70 ] && [ "$b" -le 90 ] ||
  fail "loading screen top is ($r,$g,$b), not violet"
sleep 1.2   # the rest of the very next second
mv "$loading" "$WORK/1-loading.png"

# The title menu, once the 75 loading steps are done.
sleep 1.5
menu=$(screenshot)
check_png "$menu" menu
mv "$menu" "$WORK/2-menu.png"
grep -q '> Load Image : logo $' "$WORK/out.txt" || fail "the logo was not loaded"

# "Start Game", then up from "Path B" to "Path A", then start it.
press Return
sleep 0.3
press Up
sleep 0.3
press Return
sleep 0.5
grep -q '> Load Image : bg[0-9][0-9] $' "$WORK/out.txt" || fail "no run started (no scenery loaded)"

# Hold go: the course scrolls; Path A's second spike meets the ball.
xdotool keydown Right
sleep 1.2
game=$(screenshot)
check_png "$game" game
mv "$game" "$WORK/3-game.png"
# The banner tints the whole picture yellow-brown. It shows for about two
# seconds once the ball meets the spike: look until it is there.
banner=
for _ in $(seq 40); do
  shot=$(screenshot)
  check_png "$shot" banner
  read -r r g b <<<"$(mean_rgb "$shot")"
  if [ "$r" -gt "$((b + 10))" ] && [ "$g" -gt "$b" ]; then
    banner=$shot
    break
  fi
  rm -f "$shot"
  sleep 0.2
done
[ -n "$banner" ] || fail "no banner tint (last mean $r,$g,$b)"
mv "$banner" "$WORK/4-banner.png"
xdotool keyup Right

# Back on the menu, the finished run is saved: the score file starts with
# the play count.
sleep 3
back=$(screenshot)
check_png "$back" "menu after the run"
mv "$back" "$WORK/5-menu-again.png"
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
plays=$(od -An -t d4 -N 4 "$WORK/Save_604_Classic_Thornhop.sav" | tr -d ' ')
[ "$plays" = "1" ] || fail "play count in the score file is '$plays', not 1"

# The mix was heard: the jingle, bounces and the crash are not silence.
peak=$(sox "$WORK/mix.wav" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p')
awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' || fail "the recorded mix is silent (peak $peak)"

if [ -n "${THORNHOP_SHOTS:-}" ]; then
  mkdir -p "$THORNHOP_SHOTS"
  cp "$WORK"/[1-5]-*.png "$THORNHOP_SHOTS"/
fi
echo "playthrough: ok"
