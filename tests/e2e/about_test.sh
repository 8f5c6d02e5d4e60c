#!/bin/bash
# The about box on a running clock: centred at its first showing, its card,
# strip and glyphs on screen, the help mode as the cursor of every window of
# the program, a link's popup help instead of the browser, then the browser,
# Esc, and the fixed place of later showings. The desktop's opener is a
# recording stand-in first on PATH.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
dir=$(make_progdir)
printf '[Clock]\nUhrposX=300\nUhrposY=200\n' >"$dir/Zorbula.ini"
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "xdg-open $*" >>"%s/started"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod 755 "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
start_clock "$dir"
clock=$(clock_window)

# The about box: the program's visible window of 353 x 311 pixels.
about_window() {
  local w
  for w in $(find_windows --onlyvisible --pid "$CLOCK_PID" 2>/dev/null); do
    read -r _ _ ww wh <<<"$(geometry "$w")"
    if [ "$ww $wh" = "353 311" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
# The help's popup: a borderless window 320 pixels wide straight on the root
# window, mapped.
popup_shown() {
  local w
  for w in $(xwininfo -root -children | awk '/ 320x[0-9]+\+/{print $1}'); do
    xwininfo -id "$w" | grep -q IsViewable && return 0
  done
  return 1
}
cursor() { "$BUILD/tests/cursorimage"; }
# Whether the cursor shown now is (or with "!" is not) the one given.
cursor_is() { [ "$(cursor)" = "$1" ]; }
cursor_is_not() { [ "$(cursor)" != "$1" ]; }

# "Inf&o..." by its access key.
open_about() {
  context_menu "$clock" o
  wait_for about_window 10
}

# The cursors over the clock and, once it is open, over the box's card.
xdotool mousemove 310 210
sleep 0.3
clock_cursor=$(cursor)
open_about
box=$(about_window)
read -r bx by _ _ <<<"$(geometry "$box")"
[ "$bx $by" = "335 228" ] || fail "first showing at $bx $by, not centred at 335 228"
xdotool mousemove $((bx + 200)) $((by + 150))
sleep 0.3
card_cursor=$(cursor)

# The links show the hand.
xdotool mousemove $((bx + 120)) $((by + 275))
wait_for "cursor_is_not '$card_cursor'" 5
xdotool mousemove $((bx + 200)) $((by + 150))
wait_for "cursor_is '$card_cursor'" 5

sleep 0.5
screenshot "$WORK/about.png"
expect_pixel "$WORK/about.png" "$bx" "$by" "0,0,0" "card frame"
expect_pixel "$WORK/about.png" $((bx + 352)) $((by + 310)) "0,0,0" "card frame"
expect_pixel "$WORK/about.png" $((bx + 1)) $((by + 100)) "179,209,255" "strip, left"
expect_pixel "$WORK/about.png" $((bx + 70)) $((by + 100)) "255,255,255" "strip, right"
expect_pixel "$WORK/about.png" $((bx + 306)) $((by + 1)) "0,0,0" "glyph tab"
expect_pixel "$WORK/about.png" $((bx + 344)) $((by + 8)) "255,255,255" "cross"
expect_pixel "$WORK/about.png" $((bx + 329)) $((by + 12)) "255,255,255" "question mark"
expect_pixel "$WORK/about.png" $((bx + 100)) $((by + 282)) "0,0,255" "homepage underline"

# The cross's hint once the pointer rests on it: a small window just below
# the pointer, gone when the pointer moves on.
hint_shown() {
  local w x y ww wh
  for w in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    xwininfo -id "$w" | grep -q IsViewable || continue
    read -r x y ww wh <<<"$(geometry "$w")"
    if ((x > bx + 300 && x < bx + 380 && y > by + 8 && y < by + 60 && ww < 150)); then
      return 0
    fi
  done
  return 1
}
xdotool mousemove $((bx + 344)) $((by + 8))
wait_for hint_shown 10
xdotool mousemove $((bx + 200)) $((by + 150))
wait_for "! hint_shown" 5

# "?" switches the help mode on: the help cursor over the box and the clock.
xdotool mousemove $((bx + 329)) $((by + 8)) click 1
xdotool mousemove $((bx + 200)) $((by + 150))
wait_for "cursor_is_not '$card_cursor'" 5
help_cursor=$(cursor)
xdotool mousemove 310 210
wait_for "cursor_is '$help_cursor'" 5

# The homepage link in help mode: its popup topic, no browser.
xdotool mousemove $((bx + 120)) $((by + 275)) click 1
wait_for popup_shown 10
[ ! -e "$WORK/started" ] || fail "help mode started: $(cat "$WORK/started")"
sleep 0.3
screenshot "$WORK/popup.png"
xdotool click 1
wait_for "! popup_shown" 5
xdotool mousemove $((bx + 200)) $((by + 150))
wait_for "cursor_is '$card_cursor'" 5

# The next click follows the link.
xdotool mousemove $((bx + 120)) $((by + 275)) click 1
wait_for "[ -e $WORK/started ]" 5
[ "$(cat "$WORK/started")" = "xdg-open http://www.zorbula.example/" ] ||
  fail "started: $(cat "$WORK/started")"

# "?" then Esc: the box closes and the cursor is normal again.
xdotool mousemove $((bx + 329)) $((by + 8)) click 1
xdotool mousemove 310 210
wait_for "cursor_is '$help_cursor'" 5
xdotool key Escape
wait_for "! about_window" 5
wait_for "cursor_is '$clock_cursor'" 5

# Later showings sit at (1024 div 2 - 172, 768 div 2 - 157).
open_about
read -r bx by _ _ <<<"$(geometry "$(about_window)")"
[ "$bx $by" = "340 227" ] || fail "second showing at $bx $by, not at 340 227"
xdotool key Escape
wait_for "! about_window" 5

context_menu "$clock" s
await_exit "$CLOCK_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ -z "${KEEP_SHOTS:-}" ] || cp "$WORK"/*.png "$KEEP_SHOTS"/
echo "about: ok"
