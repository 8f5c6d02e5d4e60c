# Under sway, a Wayland compositor that runs X programs through Xwayland and
# ignores their wishes for place and stacking: sway centres the Mini layout's
# window and stretches it to its smallest floating size; the part beyond the
# clock's picture shows the face colour, not white rows, and SIGTERM stores
# the place the window has. Skipped where sway or Xwayland is missing or
# cannot start.
source "$(dirname "$0")/lib.sh"
start_sway

dir=$(make_progdir)
printf '[Clock]\nStyle=Mini\n' >"$dir/Zorbula.ini"
start_clock "$dir"
w=$(clock_window)
wait_for 'read -r x y cw ch <<<"$(geometry $w)" && [ "$cw" -ge 85 ] && [ "$ch" -ge 32 ]' 5
read -r x y cw ch <<<"$(geometry "$w")"
echo "sway shows the Mini window at $x,$y, ${cw}x$ch; its states: $(xprop -id "$w" _NET_WM_STATE)"
# Every pixel beyond the 85 x 32 picture is the face colour; the picture's
# dark frame ends where the picture does.
drawn() {
  import -window "$w" "$WORK/clock.png" &&
    [ "$(pixel "$WORK/clock.png" 84 31)" = 64,64,64 ] &&
    { [ "$ch" = 32 ] || [ "$(convert "$WORK/clock.png" -crop "${cw}x$((ch - 32))+0+32" +repage \
      -unique-colors -format '%w %[pixel:p{0,0}]' info:)" = "1 srgb(212,208,200)" ]; } &&
    { [ "$cw" = 85 ] || [ "$(convert "$WORK/clock.png" -crop "$((cw - 85))x$ch+85+0" +repage \
      -unique-colors -format '%w %[pixel:p{0,0}]' info:)" = "1 srgb(212,208,200)" ]; }
}
wait_for_quiet drawn 5 || fail "the window beyond the picture is not the face colour"
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE"
grep -qx "UhrposX=$x" "$dir/Zorbula.ini" && grep -qx "UhrposY=$y" "$dir/Zorbula.ini" ||
  fail "place not stored: $(cat "$dir/Zorbula.ini")"
echo "sway test passed"
