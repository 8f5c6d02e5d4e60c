# Under KWin, whose focus-stealing prevention marks a new window that it
# does not activate as demanding attention (a flashing entry in some task
# bars): the clock comes up without the focus and without that mark, as it
# asks for no activation, and a click on it gives it the keyboard. Skipped
# where KWin is missing.
source "$(dirname "$0")/lib.sh"
command -v kwin_x11 >/dev/null || {
  echo "kwin_x11 missing: skipped"
  exit 77
}
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
wait_for "grep -q '^[0-9]' $WORK/display" 10
export DISPLAY=":$(head -n1 "$WORK/display")"
wait_for xdpyinfo 30
# Without compositing, on a session bus of its own.
mkdir -m 700 "$WORK/run"
HOME=$WORK XDG_RUNTIME_DIR=$WORK/run KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb \
  dbus-run-session kwin_x11 >"$WORK/wm.log" 2>&1 &
PIDS+=($!)
wait_for "$BUILD/tests/wmready" 30

dir=$(make_progdir)
start_clock "$dir"
w=$(clock_window)
# KWin decides on activation as it takes the window on, before it writes
# the window's state.
wait_for 'xprop -id "$w" WM_STATE | grep -q Normal' 10
wait_for 'xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE' 10
states=$(xprop -id "$w" _NET_WM_STATE)
echo "$states"
grep -q DEMANDS_ATTENTION <<<"$states" && fail "the clock demands attention at start"
[ "$(xdotool getwindowfocus)" != "$w" ] || fail "the clock took the focus at start"
# A click on the display gives the clock the keyboard.
read -r x y _ <<<"$(geometry "$w")"
xdotool mousemove $((x + 70)) $((y + 20)) click 1
wait_for '[ "$(xdotool getwindowfocus)" = "$w" ]' 5
echo "kwin test passed"
