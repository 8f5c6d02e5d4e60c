# Under sway, which runs the drag of an X window itself and afterwards still
# hands the button's release to the window (Xwayland): a drag by the bevel
# strip stores the new place as it ends, with no close, so that a layout
# switch or a crash after it keeps the place. Skipped where sway, Xwayland
# or the Wayland pointer helper is missing.
source "$(dirname "$0")/lib.sh"
start_sway

dir=$(make_progdir)
printf '[Clock]\nUhrposX=100\nUhrposY=200\n' >"$dir/Zorbula.ini"
start_clock "$dir"
w=$(clock_window)
# sway centres a new floating window wherever it asked to be: the drag
# starts once the window stands still.
settled() {
  local before
  before=$(geometry "$w") && sleep 0.3 && [ "$(geometry "$w")" = "$before" ]
}
wait_for settled 10
read -r x y rest <<<"$(geometry "$w")"
# Pressed on the strip, moved in steps with pauses (the compositor takes
# the move over once the clock has asked, which a loaded machine delays),
# released.
sway_pointer move $((x + 8)) $((y + 20)) wait 200 down wait 300 move $((x + 100)) $((y + 60)) \
  wait 300 move $((x + 150)) $((y + 90)) wait 300 move $((x + 208)) $((y + 120)) wait 300 up
wait_for '[ "$(geometry "$w")" != "$x $y $rest" ] && settled' 10
read -r nx ny rest <<<"$(geometry "$w")"
echo "dragged from $x,$y to $nx,$ny"
stored() { grep -qx "UhrposX=$nx" "$dir/Zorbula.ini" && grep -qx "UhrposY=$ny" "$dir/Zorbula.ini"; }
wait_for_quiet stored 5 || fail "the drag's place is not stored: $(tr '\n' ' ' <"$dir/Zorbula.ini")"
running "$CLOCK_PID" || fail "the clock ended"
echo "sway drag test passed"
