#!/usr/bin/env bash
# F10 in the running game saves the finished frame as
# Screenshot_604_<date-time>.png in the program directory: a valid PNG of the
# framebuffer's size showing the game's picture, announced in the log.
set -u
. "$(dirname "$0")/lib.bash"
install_game
export ALSOFT_DRIVERS=nonexistent

start_game
# Let the loader run and the title screen come up.
sleep 3
shot=$(screenshot)
[ -n "$shot" ] || fail "F10 saved no screenshot"
quit_game
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

name=$(basename "$shot")
[[ "$name" =~ ^Screenshot_604_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.png$ ]] ||
  fail "unexpected file name $name"
[ "$(dirname "$shot")" = "$WORK" ] || fail "saved in $(dirname "$shot"), not beside the program"

info=$(identify -format '%m %w %h' "$shot") || fail "identify cannot read $name"
[ "$info" = "PNG 800 600" ] || fail "identify says '$info'"

# The program directory is the one it was started from ("./thornhop").
grep -q "^ *[0-9]*> Saving Image - 800x600  to \./$name\$" "$WORK/out.txt" ||
  fail "no 'Saving Image' line for $name"
grep -q "The image save didn't work" "$WORK/out.txt" && fail "a save failed"

# The frame itself, not an empty buffer: the title screen has many colours
# and is fully opaque.
colours=$(identify -format '%k' "$shot")
[ "$colours" -gt 16 ] || fail "only $colours colours in the screenshot"
opaque=$(convert "$shot" -alpha extract -format '%[fx:minima]' info:)
[ "$opaque" = "1" ] || fail "transparent pixels in the screenshot ($opaque)"
echo "screenshot: ok ($name, $colours colours)"
