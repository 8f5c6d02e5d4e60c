#!/bin/bash
# The context menu on a running clock: at the pointer, below the menu button,
# F1 on a highlighted item, the set-the-clock command and closing. The
# desktop's opener and date tool are recording stand-ins first on PATH.
source "$(dirname "$0")/lib.sh"

start_x
dir=$(make_progdir)
printf '[Clock]\nUhrposX=300\nUhrposY=200\n' >"$dir/Zorbula.ini"
mkdir -p "$WORK/bin"
for tool in xdg-open gnome-control-center; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/started"\n' "$tool" "$WORK" >"$WORK/bin/$tool"
  chmod 755 "$WORK/bin/$tool"
done
export PATH="$WORK/bin:$PATH"
start_clock "$dir"
win=$(clock_window)
read -r cx cy _ _ <<<"$(geometry "$win")"
[ "$cx $cy" = "300 200" ] || fail "clock at $cx $cy"

# The open menu: a frameless window of 17 items and 5 separators (391 pixels
# high) straight on the root window. Prints "x y".
menu_at() {
  xwininfo -root -children | awk '/x391\+/{split($0, a, "x391"); split(a[2], p, "+"); print p[2] + 0, p[3] + 0; exit}'
}
menu_open() { [ -n "$(menu_at)" ]; }

xdotool mousemove 350 230 click 3
wait_for menu_open 5
[ "$(menu_at)" = "350 230" ] || fail "menu at $(menu_at), not at the pointer"
screenshot "$WORK/menu.png"
# Its raised edge: a white line inside the face-coloured outer line.
expect_pixel "$WORK/menu.png" 351 240 "255,255,255" "menu edge"
xdotool key Escape
wait_for "! menu_open" 5

# The button is the bottom-left of the window: its corner at (6, 60).
xdotool mousemove 308 255 click 1
wait_for menu_open 5
[ "$(menu_at)" = "306 260" ] || fail "drop-down menu at $(menu_at), not below the button"

# F1 on "&Analoguhr" (the fourth item down) opens its topic.
xdotool key Down Down Down Down
xdotool key F1
wait_for "window_named 'Zorbula - Hilfe'" 10
wait_for "! menu_open" 5
help=$(window_named 'Zorbula - Hilfe')
sleep 0.5
import -window "$help" "$WORK/topic.png"
xdotool windowunmap "$help"

# The contents look different from that topic.
xdotool mousemove 350 230 click 3
wait_for menu_open 5
xdotool key h
wait_for "window_named 'Zorbula - Hilfe'" 10
contents_shown() {
  import -window "$(window_named 'Zorbula - Hilfe')" "$WORK/contents.png" &&
    [ "$(compare -metric AE "$WORK/topic.png" "$WORK/contents.png" null: 2>&1 || true)" != 0 ]
}
wait_for_quiet contents_shown 5 || fail "F1 on an item showed the contents"

# Set the clock: the date tool starts, the clock goes on.
xdotool mousemove 350 230 click 3
wait_for menu_open 5
xdotool key u
wait_for "grep -qx 'gnome-control-center datetime' $WORK/started" 5
running "$CLOCK_PID" || fail "the clock ended"

xdotool mousemove 350 230 click 3
wait_for menu_open 5
xdotool key s
await_exit "$CLOCK_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ -z "${KEEP_SHOTS:-}" ] || cp "$WORK"/*.png "$KEEP_SHOTS"/
echo "menu: ok"
