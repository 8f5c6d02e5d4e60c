# The alarm rings through a real sound server under a faked clock: the chosen
# WAV starts within a second of second 00 and plays once, the one-shot option
# switches the alarm off in the settings file and on screen (and in an open
# alarm dialog), a missing file still gives the desktop's alarm sound, and
# the sound library's own messages stay off the clock's output.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sound.sh"
start_x 1024x768
start_pulse

# Number of colours in the alarm cells of a screenshot (the panel's own
# colour alone when they are empty).
alarm_cell_colours() {
  local x y w h
  read -r x y w h < <(geometry "$(clock_window)")
  convert "$1" -crop "44x9+$((x + 30))+$((y + 46))" +repage -unique-colors -format %w info:
}

# 1. The default chime at 07:30, one-shot. The clock starts 3 s before.
dir=$(make_progdir 1)
printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\nSound=Zorbula.wav\n' >"$dir/Zorbula.ini"
start_recording "$WORK/chime.wav"
start_faked "$dir" 07:29:57
wait_for "xdotool getwindowgeometry $(clock_window)" 10
screenshot "$WORK/before.png"
[ "$(alarm_cell_colours "$WORK/before.png")" -gt 1 ] || fail "alarm cells empty before the alarm"
wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 15
grep -q '^Aktiv=0' "$dir/Zorbula.ini" || fail "Aktiv not switched off: $(cat "$dir/Zorbula.ini")"
# The chime lasts 1.6 s; a second playing would follow within the minute.
sleep 3
stop_recording
screenshot "$WORK/after.png"
[ "$(alarm_cell_colours "$WORK/after.png")" = 1 ] || fail "alarm cells not cleared"
stop_clock
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
mapfile -t found < <(bursts "$WORK/chime.wav")
[ "${#found[@]}" = 1 ] || fail "expected one sound, recorded: ${found[*]:-none}"
read -r onset length <<<"${found[0]}"
late=$(since_start "$(awk -v r="$REC_START" -v o="$onset" 'BEGIN { printf "%.3f", r + o }')")
echo "chime starts ${late}s after the faked 07:29:57 and lasts ${length}s"
# The tick of 07:30:00 plays it about 3.00 s in; the recording places its
# onset to a few hundredths (10 ms windows, a start estimated from its size),
# so a hair below 3 s is that tick too.
awk -v l="$late" 'BEGIN { exit !(l >= 2.9 && l < 4.0) }' ||
  fail "the chime started ${late}s after 07:29:57, not within a second of 07:30:00"
awk -v l="$length" 'BEGIN { exit !(l > 1.0 && l < 2.0) }' ||
  fail "the recorded sound lasts ${length}s, not the 1.6 s chime once"

# 2. A sound file that is not there gives the desktop's alarm sound.
dir=$(make_progdir 2)
printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\nSound=Fehlt.wav\n' >"$dir/Zorbula.ini"
start_recording "$WORK/missing.wav"
start_faked "$dir" 07:29:58
wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 15
sleep 1.5
stop_recording
stop_clock
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
found=$(bursts "$WORK/missing.wav")
[ -n "$found" ] || fail "a missing sound file played nothing"

# 3. Through ALSA on a machine without a sound card: nothing is heard, and
# ALSA's complaints do not reach the clock's output.
dir=$(make_progdir 3)
printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n' >"$dir/Zorbula.ini"
start_faked "$dir" 07:29:58 CANBERRA_DRIVER=alsa PULSE_SERVER=unix:/nonexistent
wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 15
stop_clock
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"

# 4. The one-shot alarm rings while the alarm dialog is open: the dialog's
# boxes follow, so that its OK keeps the alarm off.
dir=$(make_progdir 4)
printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n' >"$dir/Zorbula.ini"
start_faked "$dir" 07:29:45
read -r cx cy _ _ < <(geometry "$(clock_window)")
xdotool mousemove $((cx + 60)) $((cy + 20)) click --repeat 2 --delay 80 1
wait_for 'window_named "Weckzeit: 07:30"' 10
dlg=$(window_named "Weckzeit: 07:30")
wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 30
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
xdotool key Return
wait_for '! window_named "Weckzeit: 07:30"' 5
ini=$(tr -d '\r' <"$dir/Zorbula.ini")
for line in Aktiv=0 AktivMode=0; do
  grep -qx "$line" <<<"$ini" || fail "OK after the one-shot alarm stored: $ini"
done
stop_clock
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
echo PASS
