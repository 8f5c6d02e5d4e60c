# Under sway with the clock as a layer surface: it opens at its stored
# place, above an ordinary window with stay-on-top and under it without,
# leaves the focus where it was, is in no window list, drags by its strip
# and stores the new place on release, opens its menu on a right click, is
# pixel art doubled at scale 2; ZORBULA_BACKEND=x11 keeps today's X11
# window. Skipped where sway, Xwayland or the Wayland pointer helper is
# missing.
source "$(dirname "$0")/lib.sh"
start_sway 1024x768
need_wayland_helper virtualpointer
run=$WORK/sway-run
W=154 H=69
focused() { ipc -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name'; }

# An ordinary window the user works in, tiled over the whole output.
"$BUILD/tests/coverwindow" 0 0 1024 768 >/dev/null &
PIDS+=($!)
wait_for '[ "$(focused)" = cover ]' 10

start_layer_clock() {
  dir=$1
  shift
  XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND env "$@" "$dir/zorbula" 2>"$dir/stderr" &
  CLOCK_PID=$!
  PIDS+=($CLOCK_PID)
}

dir=$(make_progdir)
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStatus=top\n[Wecker]\nStunde=06\nMinute=58\nAktiv=0\n' \
  >"$dir/Zorbula.ini"
start_layer_clock "$dir"
wait_for_quiet 'shot "$WORK/top.png" && picture_at 300 200 "$WORK/top.png"' 10 ||
  fail "the clock's picture is not at its place above the window: $(cat "$dir/stderr")"
[ "$(focused)" = cover ] || fail "the start took the focus: $(focused)"
windows=$(ipc -t get_tree | jq '[.. | objects | select(.pid? != null)] | map(.pid)')
jq -e --argjson p "$CLOCK_PID" 'index($p) == null' <<<"$windows" >/dev/null ||
  fail "the clock is in the window list: $windows"
running "$CLOCK_PID" || fail "the clock ended"
echo "layer clock above the window at its place, focus kept, in no window list"

# A right click opens the context menu, an X window through Xwayland.
sway_pointer move 330 230 wait 100 rdown wait 50 rup
wait_for menu_shown 5
xdotool key Escape
wait_for '! menu_shown' 5
echo "right click opened the menu"

# At scale 2 the picture is the same pixel art, each pixel a 2 x 2 block.
shot "$WORK/one.png"
ipc output '*' scale 2 >/dev/null
wait_for_quiet 'shot "$WORK/two.png" && picture_at 300 200 "$WORK/two.png" 2' 10 ||
  fail "the clock is not doubled at scale 2"
convert "$WORK/two.png" -crop $((2 * W))x$((2 * H))+600+400 +repage "$WORK/two-clock.png"
convert "$WORK/two-clock.png" -sample 50% -scale 200% "$WORK/blocks.png"
[ "$(compare -metric AE "$WORK/two-clock.png" "$WORK/blocks.png" null: 2>&1)" = 0 ] ||
  fail "the scale-2 picture is not made of 2 x 2 blocks"
# The strip and frame on its left, which no tick changes, are the 1x ones.
convert "$WORK/one.png" -crop 24x${H}+300+200 +repage "$WORK/one-strip.png"
convert "$WORK/two-clock.png" -sample 50% -crop 24x${H}+0+0 +repage "$WORK/two-strip.png"
[ "$(compare -metric AE "$WORK/one-strip.png" "$WORK/two-strip.png" null: 2>&1)" = 0 ] ||
  fail "the scale-2 picture is not the 1x one doubled"
ipc output '*' scale 1 >/dev/null
wait_for_quiet 'shot "$WORK/back.png" && picture_at 300 200 "$WORK/back.png"' 10 ||
  fail "the clock is not back at 1x"
echo "sharp at scale 2"

# Dragged by the strip; the new place is stored on release.
sway_pointer move 308 220 wait 200 down wait 200 move 350 240 wait 200 move 420 280 wait 200 \
  move 508 320 wait 300 up
wait_for_quiet 'shot "$WORK/dragged.png" && picture_at 500 300 "$WORK/dragged.png"' 10 ||
  fail "the drag did not move the clock to 500,300"
stored() { grep -qx "UhrposX=500" "$dir/Zorbula.ini" && grep -qx "UhrposY=300" "$dir/Zorbula.ini"; }
wait_for_quiet stored 5 || fail "the drag's place is not stored: $(tr '\n' ' ' <"$dir/Zorbula.ini")"
echo "dragged to 500,300 and stored"

# A double click on the display opens the alarm dialog, an X11 window.
sway_pointer move 560 320 wait 100 down wait 30 up wait 80 down wait 30 up
wait_for 'window_named "Weckzeit: 06:58"' 10
ipc '[title="Weckzeit: 06:58"]' kill >/dev/null
wait_for '! window_named "Weckzeit: 06:58"' 10
echo "double click opened the alarm dialog"

# The menu's stay-on-top command puts it under the window at once.
toggle_on_top() {
  sway_pointer move $(($1 + 30)) $(($2 + 30)) wait 100 rdown wait 50 rup
  wait_for menu_shown 5
  xdotool key i
  wait_for '! menu_shown' 5
}
toggle_on_top 500 300
wait_for_quiet 'shot "$WORK/under.png" && [ "$(pixel "$WORK/under.png" 510 310)" = 255,0,0 ]' 5 ||
  fail "stay-on-top switched off, the clock is still above the window"
echo "stay-on-top switched off: under the window"

kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE"

# Without stay-on-top, the bottom layer: under the window.
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStatus=normal\n' >"$dir/Zorbula.ini"
start_layer_clock "$dir"
wait_for_quiet 'shot "$WORK/bottom.png" && [ "$(pixel "$WORK/bottom.png" 310 210)" = 255,0,0 ]' 5 ||
  fail "the clock without stay-on-top shows above the window"
ipc '[title="cover"]' kill >/dev/null
wait_for_quiet 'shot "$WORK/bare.png" && [ "$(pixel "$WORK/bare.png" $((300 + W - 1)) $((200 + H - 1)))" = 64,64,64 ]' 10 ||
  fail "the clock without stay-on-top is not under the window"
echo "without stay-on-top under the window"
# Switched on, above the next window opened.
toggle_on_top 300 200
"$BUILD/tests/coverwindow" 0 0 1024 768 >/dev/null &
PIDS+=($!)
wait_for '[ "$(focused)" = cover ]' 10
wait_for_quiet 'shot "$WORK/again.png" && picture_at 300 200 "$WORK/again.png"' 5 ||
  fail "stay-on-top switched on, the clock is not above the new window"
echo "stay-on-top switched on: above the next window"

# A second start finds the first and leaves it alone.
XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND "$dir/zorbula" 2>"$WORK/second.err" &
second=$!
PIDS+=($second)
await_exit "$second"
[ "$EXIT_CODE" = 0 ] || fail "second start: exit $EXIT_CODE"
running "$CLOCK_PID" || fail "the first clock ended"
echo "second start ended, first clock kept"
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"

# The Scale key sets the clock's size: at output scale 1 with Scale=2, the
# picture is twice as large in the layout, in exact 2 x 2 blocks.
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStatus=top\nScale=2\n' >"$dir/Zorbula.ini"
start_layer_clock "$dir"
keyed() {
  shot "$WORK/key.png" && [ "$(pixel "$WORK/key.png" $((300 + 2 * W - 1)) $((200 + 2 * H - 1)))" = 64,64,64 ] &&
    [ "$(pixel "$WORK/key.png" $((300 + 2 * W)) $((200 + 2 * H)))" = 255,0,0 ]
}
wait_for_quiet keyed 10 || fail "the Scale key does not double the clock"
convert "$WORK/key.png" -crop $((2 * W))x$((2 * H))+300+200 +repage "$WORK/key-clock.png"
convert "$WORK/key-clock.png" -sample 50% -scale 200% "$WORK/key-blocks.png"
[ "$(compare -metric AE "$WORK/key-clock.png" "$WORK/key-blocks.png" null: 2>&1)" = 0 ] ||
  fail "the Scale key's picture is not made of 2 x 2 blocks"
echo "the Scale key doubles the clock in exact blocks"
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"

# ZORBULA_BACKEND=x11: today's X11 window through Xwayland.
start_clock "$dir" env XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY="$SWAY_WAYLAND" ZORBULA_BACKEND=x11
clock_window >/dev/null
# A window of sway's now, in its tree as every X11 window is.
wait_for 'ipc -t get_tree | jq -e --argjson p "$CLOCK_PID" "[.. | objects | select(.pid? == \$p)] | length > 0" >/dev/null' 5
echo "sway layer test passed"
