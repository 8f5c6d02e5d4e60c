# The taskbar layout on a running clock: inside a panel's clock area (a
# stand-in chain of windows with the classes the clock looks for) it takes the
# area's size with seconds, follows the area to 45 x 21 and drops the seconds,
# and "Standard" brings it back to where it stood; when the panel goes, the
# clock is a free Mini window again. In the real trays tint2 and trayer it
# docks showing hours and minutes, survives the tray's end (tint2 killed hard,
# trayer ended) and docks again when a tray comes; a start with the taskbar
# layout stored docks at once.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

dir=$(make_progdir)
printf '[Clock]\nUhrposX=600\nUhrposY=100\n' >"$dir/Zorbula.ini"

# The window's size as "WxH" and its parent's id.
size_of() { xwininfo -id "$1" | awk '/^ *Width/{w=$2} /^ *Height/{h=$2} END{print w "x" h}'; }
parent_of() { xwininfo -id "$1" -tree | awk '/Parent window id/{print $4}'; }

# Black (digit) pixels of the screen in a rectangle: x y width height.
dark_pixels() {
  screenshot "$WORK/shot.png"
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fill white +opaque black \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

menu() { context_menu "$w" "$@"; }

free_mini() {
  wait_for 'w=$(clock_window) && [ "$(geometry $w)" = "600 100 85 32" ]' 10
  running $CLOCK_PID || fail "the clock died with its panel"
}

# --- A panel's clock area -------------------------------------------------
mkfifo "$WORK/panel.in"
"$BUILD/tests/fakepanel" 60 22 <"$WORK/panel.in" >"$WORK/panel.out" &
PANEL=$!
PIDS+=($PANEL)
exec 3>"$WORK/panel.in"
wait_for 'grep -q ready $WORK/panel.out' 5
area=$(printf '0x%x' "$(find_windows --class TrayClockWClass | head -1)")

start_clock "$dir"
w=$(clock_window)
menu t
# Going in makes the window anew.
wait_for 'w=$(clock_window) && [ "$(parent_of $w)" = $area ] && [ "$(size_of $w)" = 60x22 ]' 5
grep -qx 'Style=Taskbar' "$dir/Zorbula.ini" || fail "Style not stored"
read -r ax ay _ <<<"$(geometry "$w")"
# Seconds shown: the cells from 38 on hold digits.
wait_for '[ "$(dark_pixels $((ax + 38)) $((ay + 5)) 11 9)" -gt 0 ]' 5

echo "45 22" >&3
wait_for '[ "$(size_of $w)" = 45x21 ]' 3
wait_for '[ "$(dark_pixels $((ax + 36)) $((ay + 5)) 9 9)" = 0 ]' 3
[ "$(dark_pixels "$((ax + 6))" "$((ay + 5))" 27 9)" -gt 10 ] || fail "no hours and minutes"

menu Down Down Down Down Down Return
wait_for 'w=$(clock_window) && [ "$(geometry $w)" = "600 100 154 69" ]' 5
[ "$(parent_of "$w")" != "$area" ] || fail "still inside the panel"

# The panel goes away with the clock inside.
menu t
wait_for 'w=$(clock_window) && [ "$(parent_of $w)" = $area ]' 5
exec 3>&-
kill "$PANEL"
free_mini
grep -qx 'Style=Taskbar' "$dir/Zorbula.ini" || fail "Style lost with the panel"

# --- Real trays --------------------------------------------------------------
# Docked: the clock sits in the tray along the bottom edge.
docked() {
  w=$(clock_window) && read -r ax ay aw ah <<<"$(geometry "$w")" && [ "$ay" -gt 700 ]
}
shows_hours_and_minutes() {
  docked
  wait_for '[ "$(dark_pixels $ax $ay $aw $ah)" -gt 20 ]' 5
}

tint2 >"$WORK/tint2.log" 2>&1 &
TINT2=$!
PIDS+=($TINT2)
wait_for docked 10
shows_hours_and_minutes
screenshot "$WORK/tint2.png"
kill -9 "$TINT2"
free_mini

trayer --edge bottom --height 22 --widthtype request >"$WORK/trayer.log" 2>&1 &
TRAYER=$!
PIDS+=($TRAYER)
wait_for docked 10
shows_hours_and_minutes
screenshot "$WORK/trayer.png"
kill "$TRAYER"
free_mini

# A start with the taskbar layout stored goes into the tray that runs.
kill "$CLOCK_PID"
await_exit "$CLOCK_PID"
trayer --edge bottom --height 22 --widthtype request >"$WORK/trayer2.log" 2>&1 &
PIDS+=($!)
start_clock "$dir"
wait_for docked 10
shows_hours_and_minutes
[ ! -s "$dir/stderr" ] || fail "clock wrote errors: $(cat "$dir/stderr")"
echo "taskbar test passed"
