# Under sway, a Wayland compositor that runs X programs through Xwayland and
# ignores their wishes for place and stacking: sway centres the Mini layout's
# window and stretches it to its smallest floating size; the part beyond the
# clock's picture shows the face colour, not white rows, and SIGTERM stores
# the place the window has. Skipped where sway or Xwayland is missing or
# cannot start.
source "$(dirname "$0")/lib.sh"
command -v sway >/dev/null && command -v Xwayland >/dev/null || {
  echo "sway or Xwayland missing: skipped"
  exit 77
}

# sway refuses to run as root: it runs as an unprivileged user then, in a
# headless session with a folder of its own, and tells its X display.
runtime=$WORK/sway-run
mkdir -m 700 "$runtime"
printf 'xwayland enable\noutput HEADLESS-1 resolution 1024x768\nexec echo $DISPLAY >%s\n' \
  "$runtime/display" >"$WORK/sway.conf"
as=()
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$runtime"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
"${as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
PIDS+=($!)
wait_for_quiet "[ -s $runtime/display ]" 20 || {
  echo "sway did not start: skipped"
  tail -n 5 "$WORK/sway.log"
  exit 77
}
DISPLAY=$(cat "$runtime/display")
export DISPLAY
# Xwayland lets in the user who runs sway; this shell's user too, then.
[ ${#as[@]} = 0 ] || "${as[@]}" env DISPLAY="$DISPLAY" xhost "+si:localuser:$(id -un)" >/dev/null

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
