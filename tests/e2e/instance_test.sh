# One clock per desktop: a running clock, or any application window of class
# TApplication titled Zorbula, makes a new start end at once with code 0; a
# window of another class with that title does not.
source "$(dirname "$0")/lib.sh"
start_x

# Another program's window with the same title does not block.
"$BUILD/tests/fakewindow" Other Zorbula >"$WORK/other" &
PIDS+=($!)
wait_for "grep -q ready $WORK/other" 5
dir=$(make_progdir a)
start_clock "$dir"
first=$CLOCK_PID

# The running clock blocks a second start, which adds no window.
before=$(xdotool search --class Zorbula | wc -l)
timeout 10 "$dir/zorbula" || fail "second start exited with $?"
[ "$(xdotool search --class Zorbula | wc -l)" = "$before" ] || fail "second start added a window"
running $first || fail "the running clock ended"

xdotool windowactivate --sync "$(clock_window)"
xdotool key alt+F4
await_exit $first
[ "$EXIT_CODE" = 0 ] || fail "clock exited with $EXIT_CODE"

# So does an application window of that class and title from anywhere.
"$BUILD/tests/fakewindow" TApplication Zorbula >"$WORK/app" &
PIDS+=($!)
wait_for "grep -q ready $WORK/app" 5
timeout 10 "$dir/zorbula" || fail "start beside a foreign application window exited with $?"
[ -z "$(xdotool search --onlyvisible --class Zorbula)" ] || fail "a clock window appeared"
echo "instance test passed"
