# Under sway, the layer-surface clock started without an X display: it
# shows and ticks, and a right or double click says on stderr that it
# cannot show the menu or the dialog, and it goes on. One clock per Wayland
# display: a second start with either back end finds the first, whichever
# back end that one shows its window with. Skipped where sway, Xwayland or
# the Wayland pointer helper is missing.
source "$(dirname "$0")/lib.sh"
start_sway 1024x768
need_wayland_helper virtualpointer
run=$WORK/sway-run
W=154 H=69
# What the clock shows at 300,200, as a picture of its own.
clock_area() { shot "$WORK/now.png" && convert "$WORK/now.png" -crop ${W}x${H}+300+200 +repage "$1"; }
"$BUILD/tests/coverwindow" 0 0 1024 768 >/dev/null &
PIDS+=($!)

dir=$(make_progdir)
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStatus=top\n[Wecker]\nStunde=06\nMinute=58\nAktiv=0\n' \
  >"$dir/Zorbula.ini"
XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND env -u DISPLAY "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for_quiet 'shot "$WORK/first.png" && picture_at 300 200 "$WORK/first.png"' 10 ||
  fail "without DISPLAY the clock's picture is not at its place: $(cat "$dir/stderr")"
cp "$dir/Zorbula.ini" "$WORK/settings.before"
clock_area "$WORK/a.png"
ticked() { clock_area "$WORK/b.png" && [ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1)" != 0 ]; }
wait_for_quiet ticked 5 || fail "without DISPLAY the clock does not tick"
echo "without DISPLAY: shown at its place, ticking"

# Each click that needs an X window says so in one line; the clock goes on.
sway_pointer move 360 230 wait 100 rdown wait 50 rup
wait_for_quiet 'grep -q "cannot show the menu" "$dir/stderr"' 5 ||
  fail "a right click without X wrote no line: $(cat "$dir/stderr")"
sway_pointer move 400 240 wait 100 down wait 30 up wait 80 down wait 30 up
wait_for_quiet 'grep -q "cannot show a window" "$dir/stderr"' 5 ||
  fail "a double click without X wrote no line: $(cat "$dir/stderr")"
running "$CLOCK_PID" || fail "the clock ended after the clicks"
[ "$(wc -l <"$dir/stderr")" = 2 ] || fail "not one line a click: $(cat "$dir/stderr")"
grep -q "DISPLAY is not set" "$dir/stderr" || fail "the line does not say why: $(cat "$dir/stderr")"
clock_area "$WORK/a.png"
wait_for_quiet ticked 5 || fail "the clock stopped ticking after the clicks"
cmp -s "$dir/Zorbula.ini" "$WORK/settings.before" ||
  fail "the clicks changed the settings: $(diff "$WORK/settings.before" "$dir/Zorbula.ini")"
echo "clicks without X: one line each, the clock goes on"

# A second start, as a layer surface or as an X11 window, ends at once.
second_start() {
  XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND env "$@" "$dir/zorbula" 2>"$WORK/second.err" &
  local second=$!
  PIDS+=($second)
  await_exit "$second"
  [ "$EXIT_CODE" = 0 ] || fail "second start ($*): exit $EXIT_CODE $(cat "$WORK/second.err")"
  running "$CLOCK_PID" || fail "the first clock ended after a second start ($*)"
}
second_start -u DISPLAY
second_start ZORBULA_BACKEND=x11
[ -z "$(find_windows --class Zorbula 2>/dev/null)" ] || fail "the X11 second start showed a window"
echo "second starts with either back end found the layer clock"

kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE"

# The other way round: an X11 clock first, then the layer surface.
XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND ZORBULA_BACKEND=x11 "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for 'clock_window' 10
second_start -u DISPLAY
echo "a layer start found the X11 clock"
