# The standard controls through the real host, on the tests' demo dialog: it
# opens centred on the screen, ticks reach it while it is modal, and the
# keyboard and mouse drive its edit fields, spin buttons, check boxes and
# drop-down list; Enter closes it with the default button. The values it
# ends with are printed by the helper.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

cd "$WORK"
"$BUILD/tests/controls_view" >"$WORK/out.txt" 2>"$WORK/err.txt" &
VIEW_PID=$!
PIDS+=($VIEW_PID)
wait_for 'find_windows --onlyvisible --pid $VIEW_PID' 10
w=$(find_windows --onlyvisible --pid $VIEW_PID | head -1)
read -r wx wy ww wh < <(geometry "$w")
[ "$ww $wh" = "326 191" ] || fail "dialog is ${ww}x${wh}"
[ "$wx $wy" = "349 288" ] || fail "dialog at $wx,$wy, not centred"

# The worker's ticks are counted into the caption while the dialog is modal.
wait_for '[[ "$(xdotool getwindowname $w)" =~ ^Demo\ [0-9]+$ ]]' 10
first=$(xdotool getwindowname "$w" | cut -d' ' -f2)
wait_for '[ "$(xdotool getwindowname $w | cut -d" " -f2)" -gt $((first + 3)) ]' 10

shot="$WORK/dialog.png"
screenshot "$shot"
# The edit fields are white, the group frame is etched and the default
# button wears a black frame.
expect_pixel "$shot" $((wx + 90)) $((wy + 25)) 255,255,255 "hour field"
expect_pixel "$shot" $((wx + 150)) $((wy + 60)) 128,128,128 "group frame, shadow"
expect_pixel "$shot" $((wx + 150)) $((wy + 61)) 255,255,255 "group frame, highlight"
expect_pixel "$shot" $((wx + 190)) $((wy + 157)) 0,0,0 "default button frame"

xdotool windowfocus --sync "$w" 2>/dev/null || true
# Type into the hour and step it from the typed text with the up key.
xdotool mousemove $((wx + 90)) $((wy + 30)) click 1
xdotool key --delay 50 ctrl+a 1 2 Up
# Alt+M puts the focus on the read-only minute; it takes no typing, and the
# down key stops at 00.
xdotool key --delay 50 alt+m 7 Down Down Down Down Down Down Down Up
# Alt+A unticks "Aktiviert"; a click ticks the group's check box.
xdotool key --delay 50 alt+a
xdotool mousemove $((wx + 17 + 12 + 5)) $((wy + 55 + 56 + 6)) click 1
# Alt+W focuses the list; the up key picks the item above.
xdotool key --delay 50 alt+w Up
sleep 0.5
screenshot "$WORK/changed.png"
xdotool key Return
wait_for '[ -s $WORK/out.txt ]' 10
result=$(cat "$WORK/out.txt")
[ "$result" = "result=1 hour=13 minute=01 active=0 oneshot=1 sound=Hahn.wav" ] ||
  fail "dialog ended with: $result $(cat "$WORK/err.txt")"
await_exit $VIEW_PID
[ "$EXIT_CODE" = 0 ] || fail "helper ended with $EXIT_CODE"
echo "controls test passed"
