# The alarm dialog on the real clock: a double-click on the display opens it
# over the clock, centred and belonging to the clock window; the keyboard sets
# hour and minute and ticks the check boxes; OK stores the settings and the
# alarm cells show the new time at once, as a fresh start with the stored
# settings draws them. The clock is back on top afterwards. Picking a sound
# plays it from the program folder, though the clock runs in another folder.
# Screenshots of the dialog are kept in $ZORBULA_SHOTS when that is set.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sound.sh"
start_x 1024x768
start_pulse

dir=$(make_progdir)
# A half-second tone, told apart from the chime and the desktop's sound by
# its length.
sox -n -r 22050 -c 1 -b 16 "$dir/Glocke.WAV" synth 0.5 sine 880
printf '[Wecker]\nStunde=06\nMinute=58\nAktiv=0\nSound=glocke.wav\n' >"$dir/Zorbula.ini"
cd /
start_clock "$dir"
clock=$(clock_window)
read -r cx cy cw ch < <(geometry "$clock")

# The alarm cells of a screenshot, cut out to a file.
alarm_cells() {
  local x y w h
  read -r x y w h < <(geometry "$(clock_window)")
  convert "$1" -crop "44x9+$((x + 30))+$((y + 46))" +repage "$2"
}
keep() {
  if [ -n "${ZORBULA_SHOTS:-}" ]; then
    mkdir -p "$ZORBULA_SHOTS"
    cp "$1" "$ZORBULA_SHOTS/"
  fi
}
above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

screenshot "$WORK/before.png"
alarm_cells "$WORK/before.png" "$WORK/cells-before.png"
[ "$(convert "$WORK/cells-before.png" -unique-colors -format %w info:)" = 1 ] ||
  fail "alarm cells not empty while the alarm is off"

# The help window is shown after the clock, yet the dialog belongs to the
# clock.
xdotool mousemove $((cx + 60)) $((cy + 20)) click 1
xdotool windowfocus --sync "$clock" 2>/dev/null || true
xdotool key F1
wait_for "window_named 'Zorbula - Hilfe'" 10
# Double-click the big digits.
xdotool mousemove $((cx + 60)) $((cy + 20)) click --repeat 2 --delay 80 1
wait_for 'window_named "Weckzeit: 06:58"' 10
dlg=$(window_named "Weckzeit: 06:58")
read -r dx dy dw dh < <(geometry "$dlg")
[ "$dw $dh" = "326 191" ] || fail "dialog is ${dw}x${dh}"
[ "$dx $dy" = "349 288" ] || fail "dialog at $dx,$dy, not centred"
xprop -id "$dlg" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$clock")" ||
  fail "dialog not transient for the clock: $(xprop -id "$dlg" WM_TRANSIENT_FOR)"
above "$clock" && fail "the clock stays above while the dialog is open"
# A fixed size: neither resized nor maximised. (openbox keeps minimising for
# every window, whatever the window asks for.)
actions=$(xprop -id "$dlg" _NET_WM_ALLOWED_ACTIONS)
case "$actions" in
*MAXIMIZE* | *RESIZE*) fail "dialog can be resized or maximised: $actions" ;;
esac
xprop -id "$dlg" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x24, 0x1a,' ||
  fail "dialog does not ask for moving and closing only: $(xprop -id "$dlg" _MOTIF_WM_HINTS)"
screenshot "$WORK/dialog.png"
convert "$WORK/dialog.png" -crop "$((dw + 20))x$((dh + 40))+$((dx - 10))+$((dy - 30))" +repage \
  "$WORK/alarm-dialog.png"
keep "$WORK/alarm-dialog.png"
# The edit fields are white, the group frame is etched, the default button
# framed in black.
expect_pixel "$WORK/dialog.png" $((dx + 90)) $((dy + 25)) 255,255,255 "hour field"
expect_pixel "$WORK/dialog.png" $((dx + 150)) $((dy + 60)) 128,128,128 "group frame"
expect_pixel "$WORK/dialog.png" $((dx + 190)) $((dy + 157)) 0,0,0 "default button frame"

# What's-this on "Aktiviert": its popup topic, which a key closes. Then F1
# on the focused OK button.
# The popup topic's window: 320 wide, without a name or a manager's frame.
help_popup() {
  local w
  for w in $(xwininfo -root -children | awk '/has no name/ && / 320x/ {print $1}'); do
    if xwininfo -id "$w" | grep -q IsViewable; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
popup_text() {
  wait_for help_popup 5
  # Light yellow with text on it, once it has been drawn.
  popup_drawn() {
    screenshot "$WORK/popup.png" &&
      read -r px py pw ph < <(geometry "$(help_popup)") &&
      convert "$WORK/popup.png" -crop "${pw}x${ph}+$px+$py" +repage "$WORK/$1.png" &&
      [ "$(convert "$WORK/$1.png" -unique-colors -format %w info:)" -gt 8 ]
  }
  wait_for_quiet "popup_drawn $1" 5 || fail "empty popup $1"
  keep "$WORK/$1.png"
  expect_pixel "$WORK/$1.png" 2 2 255,255,225 "popup background"
  xdotool key Escape
  wait_for "! help_popup" 5
}
xdotool mousemove $((dx + 270)) $((dy + 30)) click 3
wait_for 'menu_shown 26' 5
xdotool key d
popup_text popup-aktiviert
window_named "Weckzeit: 06:58" >/dev/null || fail "the dialog closed with the popup"
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
xdotool key F1
popup_text popup-ok
window_named "Weckzeit: 06:58" >/dev/null || fail "the dialog closed with the popup"

# Alt+W to the sound list; its first letter picks the tone again, which
# plays once.
start_recording "$WORK/preview.wav"
xdotool key --delay 60 alt+w g
sleep 2.5
stop_recording
mapfile -t found < <(bursts "$WORK/preview.wav")
[ "${#found[@]}" = 1 ] || fail "expected one sound, recorded: ${found[*]:-none}"
read -r onset length <<<"${found[0]}"
awk -v l="$length" 'BEGIN { exit !(l > 0.3 && l < 0.8) }' ||
  fail "the preview lasts ${length}s, not the half-second tone"

# Alt+S to the hour, three up; Alt+M to the minute, two down; Alt+A and
# Alt+N tick the check boxes. Each step shows in the caption.
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
xdotool key --delay 60 alt+s Up Up Up
wait_for 'window_named "Weckzeit: 9:58"' 5
xdotool key --delay 60 alt+m Down Down
wait_for 'window_named "Weckzeit: 9:56"' 5
xdotool key --delay 60 alt+a alt+n
sleep 0.3
screenshot "$WORK/changed.png"
convert "$WORK/changed.png" -crop "$((dw + 20))x$((dh + 40))+$((dx - 10))+$((dy - 30))" +repage \
  "$WORK/alarm-dialog-changed.png"
keep "$WORK/alarm-dialog-changed.png"
xdotool key Return
wait_for '! window_named "Weckzeit: 9:56"' 5

ini=$(tr -d '\r' <"$dir/Zorbula.ini")
for line in Stunde=09 Minute=56 Aktiv=1 AktivMode=1 Sound=Glocke.WAV; do
  grep -qx "$line" <<<"$ini" || fail "settings lack $line: $ini"
done
wait_for "above $clock" 5
cells_shown() {
  screenshot "$WORK/after.png" &&
    alarm_cells "$WORK/after.png" "$WORK/cells-after.png" &&
    [ "$(convert "$WORK/cells-after.png" -unique-colors -format %w info:)" -gt 1 ]
}
wait_for_quiet cells_shown 5 || fail "alarm cells empty after OK"

# A fresh start with the stored settings draws the same cells.
kill "$CLOCK_PID"
await_exit "$CLOCK_PID"
start_clock "$dir"
same_cells() {
  screenshot "$WORK/restart.png" &&
    alarm_cells "$WORK/restart.png" "$WORK/cells-restart.png" &&
    [ "$(compare -metric AE "$WORK/cells-after.png" "$WORK/cells-restart.png" null: 2>&1)" = 0 ]
}
wait_for_quiet same_cells 5 || fail "the alarm cells after OK differ from those of a fresh start"
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
echo PASS
