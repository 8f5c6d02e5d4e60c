# The layouts chosen from the context menu on a running clock: Mini, Mini
# with the face, Standard with the face and Standard give their window sizes
# and panels on screen; stay-on-top switched off leaves the window a normal
# one, also after a restart.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

dir=$(make_progdir)
printf '[Clock]\nUhrposX=600\nUhrposY=100\n' >"$dir/Zorbula.ini"
start_clock "$dir"
w=$(clock_window)
wait_for '[ "$(geometry $w)" = "600 100 154 69" ]' 5

# Opens the context menu on the window's own surface near its top left corner
# and picks an entry with the keys given.
menu() { context_menu "$w" "$@"; }

# Takes screenshots until one shows the colour at the point, as a repaint may
# lag behind the new size.
shot_shows() {
  wait_for "screenshot $1 && [ \"\$(pixel $1 $2 $3)\" = $4 ]" 5
}

expect_geometry() {
  wait_for_quiet "[ \"\$(geometry $w)\" = \"$1\" ]" 5 || fail "geometry $(geometry $w), expected $1"
}

menu m
expect_geometry "600 100 85 32"
grep -qx 'Style=Mini' "$dir/Zorbula.ini" || fail "Style not stored: $(cat "$dir/Zorbula.ini")"
shot_shows "$WORK/mini.png" 629 106 128,128,128
# The small panel with its lowered inner bevel, the bevel strip, the menu
# button, and nothing of the display panel.
expect_pixel "$WORK/mini.png" 629 106 128,128,128 "Panel3 lowered top edge"
expect_pixel "$WORK/mini.png" 629 124 255,255,255 "Panel3 lowered bottom edge"
expect_pixel "$WORK/mini.png" 610 108 255,255,255 "Bevel1 light edge"
expect_pixel "$WORK/mini.png" 613 119 0,0,0 "menu button mark"

menu a
expect_geometry "600 100 82 69"
grep -qx 'Analog=1' "$dir/Zorbula.ini" || fail "Analog not stored"
# The face panel in a corner the hands never reach (above the centre, the
# minute hand near the full hour would cover it), and the window ending after it.
shot_shows "$WORK/mini-face.png" 625 111 100,145,102
expect_pixel "$WORK/mini-face.png" 625 111 100,145,102 "face panel"
expect_pixel "$WORK/mini-face.png" 610 150 212,208,200 "bevel strip area"

menu Down Down Down Down Down Return
expect_geometry "600 100 154 69"
grep -qx 'Style=Standard' "$dir/Zorbula.ini" || fail "Style Standard not stored"
shot_shows "$WORK/standard-face.png" 735 115 100,145,102
# The display panel reaches to the date on the right.
expect_pixel "$WORK/standard-face.png" 735 115 100,145,102 "display panel right part"

# Each layout goes back to the stored place, also after a drag.
xdotool windowmove "$w" 300 300
expect_geometry "300 300 154 69"
menu a
wait_for 'grep -qx Analog=0 $dir/Zorbula.ini' 5
menu Down Down Down Down Down Return
expect_geometry "600 100 154 69"

# Stay-on-top off: the state goes, the choice is stored and survives a restart.
wait_for 'xprop -id $w _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE' 5
menu i
wait_for '! xprop -id $w _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE' 5
grep -qx 'Status=Back' "$dir/Zorbula.ini" || fail "Status not stored"
xdotool windowactivate --sync "$w"
xdotool key alt+F4
await_exit $CLOCK_PID
start_clock "$dir"
w=$(clock_window)
wait_for 'xprop -id $w _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR' 5
xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "on top after a restart"
echo "layouts test passed"
