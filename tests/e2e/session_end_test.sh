# The clock's place survives an end without a close. A drag stores the
# place when it ends, so that a killed X server loses nothing; SIGTERM and
# SIGHUP, as a session manager sends them at logout, close the clock as its
# close command does, also while the alarm dialog or a message box is open,
# and a second signal changes nothing; the place stored is where the server
# shows the window, also when it was moved without being told.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

# A drag stores the place when it ends, before any close.
dir=$(make_progdir drag)
printf '[Clock]\nUhrposX=100\nUhrposY=120\n' >"$dir/Zorbula.ini"
start_clock "$dir"
w=$(clock_window)
wait_for '[ "$(geometry $w)" = "100 120 154 69" ]' 5
drag 112 143 200 200 400 300
wait_for '[ "$(geometry $w)" = "388 277 154 69" ]' 5
wait_for "grep -qx UhrposX=388 $dir/Zorbula.ini && grep -qx UhrposY=277 $dir/Zorbula.ini" 5

# SIGTERM closes it as its close command does: the place is stored, here one
# a move from outside gave it.
xdotool windowmove "$w" 400 300
wait_for '[ "$(geometry $w)" = "400 300 154 69" ]' 5
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE"
grep -qx UhrposX=400 "$dir/Zorbula.ini" && grep -qx UhrposY=300 "$dir/Zorbula.ini" ||
  fail "SIGTERM: place not stored: $(cat "$dir/Zorbula.ini")"

# SIGHUP while the alarm dialog is open: the dialog ends and the clock closes.
dir=$(make_progdir dialog)
start_clock "$dir"
w=$(clock_window)
wait_for '[ "$(geometry $w)" = "870 0 154 69" ]' 5
xdotool mousemove 930 20 click --repeat 2 --delay 80 1
wait_for 'find_windows --onlyvisible --name "^Weckzeit"' 10
kill -HUP "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "SIGHUP with the dialog open: exit $EXIT_CODE"
grep -qx UhrposX=870 "$dir/Zorbula.ini" && grep -qx UhrposY=0 "$dir/Zorbula.ini" ||
  fail "SIGHUP: place not stored: $(cat "$dir/Zorbula.ini")"

# Two signals while start-up waits in its message box about a settings file
# it cannot write: the box ends, the clock ends once.
ro=$(make_progdir ro)
prefix=$(as_user_prefix)
[ -n "$prefix" ] || chmod 555 "$ro"
# shellcheck disable=SC2086
$prefix "$ro/zorbula" 2>"$ro/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for 'window_named Zorbula' 10
kill -TERM "$CLOCK_PID"
kill -TERM "$CLOCK_PID" 2>/dev/null || true
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "signals during the message box: exit $EXIT_CODE"
[ "$(grep -c 'Unable to write' "$ro/stderr")" = 2 ] ||
  fail "expected the start's and the close's write errors: $(cat "$ro/stderr")"

# The X server goes away after a drag: the dragged place is kept.
dir=$(make_progdir killed)
start_clock "$dir"
w=$(clock_window)
wait_for '[ "$(geometry $w)" = "870 0 154 69" ]' 5
drag 882 23 700 100 600 200
wait_for '[ "$(geometry $w)" = "588 177 154 69" ]' 5
wait_for "grep -qx UhrposX=588 $dir/Zorbula.ini" 5
end_process "${PIDS[0]}"
await_exit "$CLOCK_PID"
grep -qx UhrposX=588 "$dir/Zorbula.ini" && grep -qx UhrposY=177 "$dir/Zorbula.ini" ||
  fail "place lost with the X server: $(cat "$dir/Zorbula.ini")"

# Without a window manager the window moves unseen when another program
# puts it into a frame of its own and moves that: the place stored is the
# one on the screen.
start_x 1024x768
stop_wm
dir=$(make_progdir unseen)
printf '[Clock]\nUhrposX=100\nUhrposY=120\n' >"$dir/Zorbula.ini"
start_clock "$dir"
w=$(clock_window)
wait_for '[ "$(geometry $w)" = "100 120 154 69" ]' 5
"$BUILD/tests/unseenmove" "$w" 300 250 >"$WORK/unseen" &
PIDS+=($!)
wait_for "grep -q moved $WORK/unseen" 5
[ "$(geometry "$w")" = "300 250 154 69" ] || fail "not moved: $(geometry "$w")"
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "unseen move: exit $EXIT_CODE"
grep -qx UhrposX=300 "$dir/Zorbula.ini" && grep -qx UhrposY=250 "$dir/Zorbula.ini" ||
  fail "the place stored is not the one on the screen: $(cat "$dir/Zorbula.ini")"
echo "session end test passed"
