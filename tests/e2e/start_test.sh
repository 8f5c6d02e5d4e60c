# The clock window of a fresh start: undecorated, on top, out of the task
# list, at the top right; dragging by the bevel strip moves it, a tap there or
# pressing on the display does not; F1 opens the help and closing closes it;
# a second close request changes nothing; closing saves the place; a
# read-only program folder still shows the clock and reports the failed save;
# a garbage settings file is no obstacle; a flick on the strip does not glue
# the window to the pointer; the start place and the off-screen check follow
# a primary monitor away from the screen's origin.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

dir=$(make_progdir a)
start_clock "$dir"
w=$(clock_window)

xprop -id "$w" _MOTIF_WM_HINTS | grep -q '= 0x[0-9a-f]*, 0x[0-9a-f]*, 0x0,' ||
  fail "clock window is decorated: $(xprop -id "$w" _MOTIF_WM_HINTS)"
wait_for 'xprop -id $w _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR' 5
wait_for 'xprop -id $w _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE' 5
[ "$(geometry "$w")" = "870 0 154 69" ] || fail "geometry $(geometry "$w")"

# The frame, the bevel strip, the lowered display panel and the menu button.
screenshot "$WORK/start.png"
x0=870 y0=0
expect_pixel "$WORK/start.png" $((x0 + 1)) $((y0 + 1)) 255,255,255 "frame highlight"
expect_pixel "$WORK/start.png" $((x0 + 153)) $((y0 + 68)) 64,64,64 "frame dark edge"
expect_pixel "$WORK/start.png" $((x0 + 2)) $((y0 + 2)) 212,208,200 "frame face"
expect_pixel "$WORK/start.png" $((x0 + 10)) $((y0 + 20)) 255,255,255 "Bevel1 light edge"
expect_pixel "$WORK/start.png" $((x0 + 12)) $((y0 + 20)) 128,128,128 "Bevel1 dark edge"
expect_pixel "$WORK/start.png" $((x0 + 23)) $((y0 + 30)) 128,128,128 "Panel1 lowered top-left edge"
expect_pixel "$WORK/start.png" $((x0 + 145)) $((y0 + 30)) 255,255,255 "Panel1 lowered right edge"
expect_pixel "$WORK/start.png" $((x0 + 13)) $((y0 + 53)) 0,0,0 "menu button mark"

# Dragging by the bevel strip moves the window with the pointer.
drag $((x0 + 12)) $((y0 + 23)) 800 100 700 200
wait_for '[ "$(geometry $w)" = "688 177 154 69" ]' 5

# A tap on the strip (press and release at once, as a touchpad sends them)
# leaves the window where it is, also when the pointer moves on afterwards.
xdotool mousemove $((688 + 12)) $((177 + 23)) click 1
sleep 0.3
xdotool mousemove 400 500
sleep 0.3
xdotool mousemove 300 600
sleep 0.3
[ "$(geometry "$w")" = "688 177 154 69" ] || fail "a tap on the strip moved the window"

# Pressing on the display panel and moving does not.
drag $((688 + 70)) $((177 + 30)) 500 400
sleep 0.3
[ "$(geometry "$w")" = "688 177 154 69" ] || fail "a drag on the panel moved the window"

# F1 shows the help; Alt+F4 closes the clock and its help, and a second one
# right behind it changes nothing; the file then holds the moved place.
xdotool windowactivate --sync "$w"
xdotool key F1
wait_for 'window_named "Zorbula - Hilfe"' 5
xdotool windowactivate --sync "$w"
xdotool key --delay 0 alt+F4 alt+F4
await_exit $CLOCK_PID
[ "$EXIT_CODE" = 0 ] || fail "clock exited with $EXIT_CODE"
grep -qx 'UhrposX=688' "$dir/Zorbula.ini" || fail "UhrposX not saved: $(cat "$dir/Zorbula.ini")"
grep -qx 'UhrposY=177' "$dir/Zorbula.ini" || fail "UhrposY not saved"

# A program folder the user cannot write to: start-up reports the failed
# save and shows the clock as designed; closing reports it again, then ends.
ro=$(make_progdir ro)
prefix=$(as_user_prefix)
[ -n "$prefix" ] || chmod 555 "$ro"
# shellcheck disable=SC2086
$prefix "$ro/zorbula" 2>"$ro/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
# Waits for the Nth report of the failed save and dismisses its message box.
dismiss_write_error() {
  wait_for 'window_named Zorbula' 10
  [ "$(grep -c "Unable to write to $ro/Zorbula.ini" "$ro/stderr")" = "$1" ] ||
    fail "expected write error $1: $(cat "$ro/stderr")"
  running $CLOCK_PID || fail "clock ended before the message was dismissed"
  local box
  box=$(window_named Zorbula)
  xdotool windowactivate --sync "$box"
  xdotool key Return
  wait_for '! window_named Zorbula' 5
}
dismiss_write_error 1
wait_for 'clock_window' 10
w=$(clock_window)
[ "$(geometry "$w")" = "317 93 154 69" ] || fail "read-only start at $(geometry "$w")"
xdotool windowactivate --sync "$w"
xdotool key alt+F4
dismiss_write_error 2
await_exit $CLOCK_PID
[ "$EXIT_CODE" = 0 ] || fail "clock exited with $EXIT_CODE after the message"
[ ! -e "$ro/Zorbula.ini" ] || fail "a settings file appeared in the read-only folder"

# Garbage in the settings file: the clock comes up with its defaults.
bad=$(make_progdir bad)
{
  printf '[Clock]\r\nUhrposX=\x01\xff\xfe\r\n[Clock]\nUhrposX=5\n'
  head -c 300000 /dev/urandom
  printf '\n%%0200000d\n' 0
} >"$bad/Zorbula.ini"
cp "$bad/Zorbula.ini" "$WORK/bad.ini"
start_clock "$bad"
wait_for '[ "$(geometry $(clock_window))" = "870 0 154 69" ]' 5
running $CLOCK_PID || fail "clock died on a garbage settings file"

# A quick flick on the strip, released before the window manager takes the
# pointer, leaves the window still when the pointer moves on.
w=$(clock_window)
for round in 1 2 3; do
  read -r x y _ _ <<<"$(geometry "$w")"
  xdotool mousemove $((x + 12)) $((y + 23)) mousedown 1 mousemove $((x - 18)) $((y + 53)) mouseup 1
  sleep 0.3
  flicked=$(geometry "$w")
  xdotool mousemove 300 500
  sleep 0.3
  xdotool mousemove 200 600
  sleep 0.3
  [ "$(geometry "$w")" = "$flicked" ] || fail "the window follows the pointer after flick $round"
done

# The primary monitor need not lie at the screen's origin: a fresh clock
# starts at its top-right corner, and a place beyond its far corner is pulled
# back onto it.
kill "$CLOCK_PID"
await_exit "$CLOCK_PID"
wait_for '! find_windows --class "^TApplication$"' 5
xrandr --setmonitor side 200/50x300/80+0+0 none
xrandr --setmonitor '*main' 600/160x400/100+200+300 none
mon=$(make_progdir mon)
start_clock "$mon"
wait_for '[ "$(geometry $(clock_window))" = "646 300 154 69" ]' 5
kill "$CLOCK_PID"
await_exit "$CLOCK_PID"
printf '[Clock]\nUhrposX=5000\nUhrposY=5000\n' >"$mon/Zorbula.ini"
start_clock "$mon"
wait_for '[ "$(geometry $(clock_window))" = "646 631 154 69" ]' 5
echo "start test passed"
