# Under sway with two outputs, the layer-surface clock dragged onto the
# second one stands there, its place stored in the layout's coordinates.
# (sway 1.7 keeps a headless output that is disabled, so the way back from a
# removed output is left to the unit tests.) Skipped where sway, Xwayland or the Wayland
# pointer helper is missing.
source "$(dirname "$0")/lib.sh"
start_sway 1024x768
run=$WORK/sway-run
ipc create_output >/dev/null
ipc output HEADLESS-1 position 0 0 >/dev/null
ipc output HEADLESS-2 resolution 800x600 position 1024 0 >/dev/null
wait_for '[ "$(ipc -t get_outputs | jq -c "[.[] | select(.active) | .rect.x] | sort")" = "[0,1024]" ]' 10
W=154 H=69
# The clock's dark frame corner at $1,$2 of the shot.
corner_at() { [ "$(pixel "$3" $(($1 + W - 1)) $(($2 + H - 1)))" = 64,64,64 ]; }

dir=$(make_progdir)
printf '[Clock]\nUhrposX=800\nUhrposY=100\n' >"$dir/Zorbula.ini"
XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for_quiet 'shot "$WORK/one.png" && corner_at 800 100 "$WORK/one.png"' 10 ||
  fail "the clock is not at its place: $(cat "$dir/stderr")"
# The pointer's extent is the whole layout of both outputs.
SWAY_SIZE=1824x768
sway_pointer move 808 120 wait 200 down wait 200 move 900 120 wait 200 move 1100 120 wait 200 \
  move 1208 120 wait 300 up
wait_for_quiet 'shot "$WORK/two.png" && corner_at 1200 100 "$WORK/two.png"' 10 ||
  fail "the clock did not move onto the second output"
stored() { grep -qx "UhrposX=1200" "$dir/Zorbula.ini" && grep -qx "UhrposY=100" "$dir/Zorbula.ini"; }
wait_for_quiet stored 5 || fail "the place is not stored: $(tr '\n' ' ' <"$dir/Zorbula.ini")"
# Its surface belongs to the second output now: sway would cut a surface of
# the first one at that output's right edge, the clock's left strip with it.
wait_for_quiet 'shot "$WORK/two.png" && [ "$(pixel "$WORK/two.png" 1200 100)" != 64,64,64 ] &&
  [ "$(pixel "$WORK/two.png" 1208 130)" != "$(pixel "$WORK/two.png" 1190 130)" ]' 10 ||
  fail "the clock's strip is not shown on the second output"
echo "dragged onto the second output at 1200,100"
running "$CLOCK_PID" || fail "the clock ended"
echo "sway layer outputs test passed"
