# Under sway with the clock as a layer surface: the window the user types in
# keeps the keyboard while the clock starts and shows; a click on the clock
# gives it the keys, and F1 there opens the help; once the pointer leaves
# the clock, the keyboard goes back to that window. Under the windows (no
# stay-on-top) the first click is enough too. Skipped where sway,
# Xwayland or the Wayland input helpers are missing.
source "$(dirname "$0")/lib.sh"
start_sway 1024x768
need_wayland_helper virtualkeyboard
need_wayland_helper virtualpointer
run=$WORK/sway-run
keys() { XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND "$BUILD/tests/virtualkeyboard" "$@"; }
focused() { ipc -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name'; }
# The clock's picture, 154 x 69, with its dark frame's corner at 300,200.
shown() {
  XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND grim "$WORK/shot.png" &&
    [ "$(pixel "$WORK/shot.png" $((300 + 154 - 1)) $((200 + 69 - 1)))" = 64,64,64 ]
}
F1=59

# An ordinary window the user works in, over the whole output.
"$BUILD/tests/coverwindow" 0 0 1024 768 >/dev/null &
PIDS+=($!)
wait_for '[ "$(focused)" = cover ]' 10

dir=$(make_progdir)
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStatus=top\n' >"$dir/Zorbula.ini"
XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for_quiet shown 10 || fail "the clock does not show: $(cat "$dir/stderr")"
# Some ticks later, the keyboard is still the window's.
for _ in 1 2 3; do
  sleep 1
  [ "$(focused)" = cover ] || fail "the clock took the keyboard before a click: $(focused)"
done
echo "the window kept the keyboard while the clock started and ticked"

# A click on the display at X,Y, then F1: the help opens, an X window
# through Xwayland. The pointer device stays while the keys come: one that
# goes takes the pointer off the clock with it.
click_and_f1() {
  XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND \
    "$BUILD/tests/virtualpointer" "$SWAY_SIZE" move "$1" "$2" wait 100 down wait 30 up wait 60000 &
  pointer=$!
  PIDS+=($pointer)
  # The clock binds the keyboard once the keyboard device has come: a key
  # the device sent before that is pressed again.
  for _ in 1 2 3; do
    keys wait 300 $F1
    wait_for_quiet 'window_named "Zorbula - Hilfe"' 3 && break
  done
  window_named "Zorbula - Hilfe" >/dev/null || fail "F1 after a click on the clock opened no help"
  ipc '[title="Zorbula - Hilfe"]' kill >/dev/null
  wait_for '! window_named "Zorbula - Hilfe"' 10
}
click_and_f1 360 230
echo "a click on the clock and F1 opened the help"

# The pointer leaves the clock: the keyboard is the window's again.
end_process "$pointer"
sway_pointer move 800 600 wait 100
wait_for '[ "$(focused)" = cover ]' 10
running "$CLOCK_PID" || fail "the clock ended"
[ ! -s "$dir/stderr" ] || fail "the clock wrote to stderr: $(cat "$dir/stderr")"
echo "the keyboard went back to the window as the pointer left the clock"

# Without stay-on-top, under the windows: with the window gone, one click.
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStatus=normal\n' >"$dir/Zorbula.ini"
ipc '[title="cover"]' kill >/dev/null
XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for_quiet shown 10 || fail "the clock without stay-on-top does not show: $(cat "$dir/stderr")"
click_and_f1 360 230
end_process "$pointer"
echo "under the windows, a click on the clock and F1 opened the help"
echo "sway layer keys test passed"
