# The alarm rings in its minute when the tick of second 00 never comes, and
# never for a minute gone by. The faked wall clock jumps while the clock runs,
# as after a stall or a resume from suspend: from 07:29:59 to 07:31:05 the
# 07:30 alarm stays silent; set back to 07:29:59 and on to 07:30:20 it plays
# once, at the first tick in its minute. A repeating alarm, so that one clock
# runs through both.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sound.sh"
start_x 1024x768
start_pulse

fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"

# The faked wall clock is an offset from the real one, in a file the clock
# reads at every look at the time, so that the test can move it.
RC="$WORK/faketime.rc"
export TZ=UTC

# Moves the faked clock so that the real second now running reads as the
# faked second $1 (seconds since the epoch). Whole seconds: the clock's ticks
# keep their place just after the start of each second. Sets MOVED to the
# real time the move was made. Shell builtins but for the one rename, so that
# a loaded machine does not carry the move into the next second.
set_faked() {
  local now=${EPOCHREALTIME%.*}
  printf '%+d\n' $(($1 - now)) >"$RC.new"
  mv "$RC.new" "$RC"
  MOVED=$EPOCHREALTIME
  # A move that ran over into the next second would shift the faked clock by
  # a second, and the tick at its start may have read the old one.
  [ "${MOVED%.*}" = "$now" ] || fail "moving the faked clock took more than the second it was for"
}

# hh:mm:ss on 5 March 2024 in seconds since the epoch.
faked_epoch() { date -d "2024-03-05 $1" +%s; }

# Sleeps until 0.3 s into the next real second, well after the clock's tick
# at its start and well before the next.
into_next_second() {
  local now=$EPOCHREALTIME
  sleep "$(awk -v n="$now" 'BEGIN { printf "%.3f", 1.3 - (n - int(n)) }')"
}

# The clock's tick at the start of the next real second reads $1.
next_tick_reads() {
  local target
  target=$(faked_epoch "$1")
  into_next_second
  set_faked $((target - 1))
}

# Seconds from real time $2 to the onset of the recording's burst $1.
onset_after() { awk -v r="$REC_START" -v o="$1" -v t="$2" 'BEGIN { printf "%.2f", r + o - t }'; }

# The clock window in a screenshot, as one checksum: it changes with every
# second shown.
shown() {
  local x y w h
  read -r x y w h < <(geometry "$(clock_window)")
  screenshot "$WORK/shown.png"
  convert "$WORK/shown.png" -crop "${w}x$h+$x+$y" +repage -format %# info:
}

dir=$(make_progdir)
printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=0\nSound=Zorbula.wav\n' >"$dir/Zorbula.ini"
set_faked "$(faked_epoch 07:29:40)"
start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "FAKETIME_TIMESTAMP_FILE=$RC" \
  FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1
wait_for "xdotool getwindowgeometry $(clock_window)" 10
start_recording "$WORK/alarm.wav"

# 1. 07:29:59, then 07:31:05: the alarm minute has gone by unchecked.
next_tick_reads 07:29:59
next_tick_reads 07:31:05
PAST=$MOVED
before=$(shown)
# The clock ticks on past the jump, showing new seconds.
wait_for "[ \"\$(shown)\" != '$before' ]" 10

# 2. Set back to 07:29:59, then 07:30:20: the first tick in the alarm minute
# rings.
next_tick_reads 07:29:59
next_tick_reads 07:30:20
LATE=$MOVED
# The chime lasts 1.6 s; a second playing would follow within the minute.
sleep 4
stop_recording
kill "$CLOCK_PID"
await_exit "$CLOCK_PID" 10
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
grep -qx 'Aktiv=1' "$dir/Zorbula.ini" || fail "a repeating alarm switched itself off: $(cat "$dir/Zorbula.ini")"

mapfile -t found < <(bursts "$WORK/alarm.wav")
[ "${#found[@]}" = 1 ] || fail "expected one sound, recorded: ${found[*]:-none}"
read -r onset length <<<"${found[0]}"
after_past=$(onset_after "$onset" "$PAST")
after_late=$(onset_after "$onset" "$LATE")
echo "the chime starts ${after_late}s after the move to 07:30:20 (${after_past}s after the one to 07:31:05) and lasts ${length}s"
# The tick that reads 07:30:20 comes 0.7 s after the move.
awk -v l="$after_late" 'BEGIN { exit !(l > 0.5 && l < 2.5) }' ||
  fail "the chime started ${after_late}s after the move to 07:30:20, not at the tick that reads it"
awk -v l="$length" 'BEGIN { exit !(l > 1.0 && l < 2.0) }' ||
  fail "the recorded sound lasts ${length}s, not the 1.6 s chime once"
echo PASS
