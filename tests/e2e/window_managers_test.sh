# The clock under openbox, fluxbox, twm and fvwm. Under each, a fresh clock
# takes no focus from the window the user works in, starts undecorated at the
# top right (fluxbox placed it at 0,0, fvwm 9 pixels lower) and keeps a
# place another program moves it to later (openbox's first such move was
# undone), stays above a window that comes over it (twm keeps nothing
# above), moves with a drag on its strip and stores the place when the drag
# ends, closes with Alt+F4 (which twm and fvwm leave to the window), and
# starts again at the place it was closed at. fluxbox, twm and fvwm run their
# stock configurations with the lines the help gives for the clock.
source "$(dirname "$0")/lib.sh"
start_x 1024x768 openbox
# fluxbox gives every new window the focus, whatever the window asks for.
mkdir -p "$WORK/.fluxbox" "$WORK/.fvwm"
printf '[app] (class=Zorbula)\n  [FocusNewWindow] {no}\n[end]\n' >"$WORK/.fluxbox/apps"
# twm reads no hints about decorations: it titles every window it is not
# told to leave alone.
{
  cat /etc/X11/twm/system.twmrc
  echo 'NoTitle { "Zorbula" }'
} >"$WORK/.twmrc"
# fvwm heeds neither the hints about decorations nor the above state unless
# told to.
{
  echo 'Read /usr/share/fvwm2/default-config/config'
  echo 'Style Zorbula MwmDecor, EWMHUseStackingOrderHints'
} >"$WORK/.fvwm/config"

# Gives window $1 the focus, and the keys with it; under twm the focus
# follows the pointer, here to $2,$3.
focus_window() {
  if [ "$WM" = twm ]; then
    xdotool mousemove "$2" "$3"
  else
    xdotool windowactivate --sync "$1"
  fi
}

for wm in openbox fluxbox twm fvwm; do
  [ "$wm" = "$WM" ] || { stop_wm; start_wm "$wm"; }
  dir=$(make_progdir "$wm")

  # The user works in another window; the clock starting beside it leaves
  # the focus there. (Under twm the focus follows the pointer.)
  "$BUILD/tests/coverwindow" 300 300 200 100 >"$WORK/work-$wm" &
  PIDS+=($!)
  wait_for "[ -s $WORK/work-$wm ]" 5
  work=$(cat "$WORK/work-$wm")
  wait_for 'xwininfo -id $work | grep -q IsViewable' 5
  [ "$wm" = twm ] || wait_for 'focus_window $work 400 350; [ "$(xdotool getwindowfocus)" = "$work" ]' 10
  start_clock "$dir"
  w=$(clock_window)
  wait_for '[ "$(geometry $w)" = "870 0 154 69" ]' 5
  sleep 0.5
  [ "$(geometry "$w")" = "870 0 154 69" ] || fail "$wm: the clock left its place: $(geometry "$w")"
  if [ "$wm" != twm ]; then
    focus=$(xdotool getwindowfocus)
    [ "$focus" != "$w" ] || fail "$wm: the clock took the focus"
    # fluxbox moves the focus off the working window when any window maps.
    [ "$wm" = fluxbox ] || [ "$focus" = "$work" ] || fail "$wm: the focus went to $focus"
  fi

  # A move from outside, seconds after the start, holds: only the manager's
  # own placement of the new window is put right.
  sleep 2
  xdotool windowmove "$w" 300 300
  wait_for '[ "$(geometry $w)" = "300 300 154 69" ]' 5
  for ((i = 0; i < 10; i++)); do
    sleep 0.1
    [ "$(geometry "$w")" = "300 300 154 69" ] || fail "$wm: the move was undone: $(geometry "$w")"
  done
  xdotool windowmove "$w" 870 0
  wait_for '[ "$(geometry $w)" = "870 0 154 69" ]' 5

  # Undecorated: the manager's frame is the clock's own size (twm draws its
  # thin border round every window).
  read -r _ _ fw fh <<<"$(geometry "$(frame_of "$w")")"
  [ "$fw $fh" = "154 69" ] || fail "$wm: the clock is framed at $fw x $fh"

  # A window that comes over the clock goes under it, also when it is raised
  # again; what the screen shows there is the clock's frame.
  "$BUILD/tests/coverwindow" 800 20 200 100 >"$WORK/cover-$wm" &
  cover_pid=$!
  PIDS+=($cover_pid)
  wait_for "[ -s $WORK/cover-$wm ]" 5
  cover=$(cat "$WORK/cover-$wm")
  wait_for 'xwininfo -id $cover | grep -q IsViewable' 5
  for round in 1 2; do
    wait_for_quiet "stacked_above $w $cover" 5 ||
      fail "$wm, round $round: the red window stays above the clock"
    screenshot "$WORK/top-$wm.png"
    expect_pixel "$WORK/top-$wm.png" 871 21 255,255,255 "$wm, round $round: the clock's left edge over the red window"
    expect_pixel "$WORK/top-$wm.png" 872 60 212,208,200 "$wm, round $round: the clock's face over the red window"
    [ "$round" = 2 ] || xdotool windowraise "$cover"
  done
  kill "$cover_pid"
  wait_for '! xwininfo -id $cover' 5

  # A drag on the strip moves the clock with the pointer. fvwm takes hold
  # where the pointer is when the move begins, a few pixels past the press.
  drag 882 23 886 27 800 100 700 200
  dragged() {
    read -r x y _ _ <<<"$(geometry "$w")"
    [ $((x - 688)) -le 0 ] && [ $((x - 688)) -ge -4 ] && [ $((y - 177)) -le 0 ] &&
      [ $((y - 177)) -ge -4 ]
  }
  wait_for_quiet dragged 5 || fail "$wm: dragged to $(geometry "$w")"
  sleep 0.3
  read -r x y _ _ <<<"$(geometry "$w")"
  # The drag's end stores the place, before any close.
  wait_for_quiet "grep -qx UhrposX=$x $dir/Zorbula.ini && grep -qx UhrposY=$y $dir/Zorbula.ini" 5 ||
    fail "$wm: the dragged place is not stored: $(cat "$dir/Zorbula.ini")"

  # Alt+F4 closes it; the file holds the place it was closed at, and the next
  # start puts it there.
  focus_window "$w" $((x + 100)) $((y + 30))
  xdotool key alt+F4
  await_exit $CLOCK_PID
  [ "$EXIT_CODE" = 0 ] || fail "$wm: clock exited with $EXIT_CODE"
  grep -qx "UhrposX=$x" "$dir/Zorbula.ini" || fail "$wm: place not saved: $(cat "$dir/Zorbula.ini")"
  grep -qx "UhrposY=$y" "$dir/Zorbula.ini" || fail "$wm: UhrposY not saved"
  start_clock "$dir"
  w=$(clock_window)
  wait_for '[ "$(geometry $w)" = "$x $y 154 69" ]' 5
  kill "$CLOCK_PID"
  await_exit "$CLOCK_PID"
done
echo "window managers test passed"
