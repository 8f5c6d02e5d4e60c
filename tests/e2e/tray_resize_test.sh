# A tray, or any other program, may give the docked clock a window of any
# size, up to X's largest: what the clock spends on it stays bounded (a
# slot larger than any arrangement needs shows the face colour, drawn
# without a buffer of its size), it keeps running and ends on SIGTERM. The
# clock runs under an address-space limit, so that a fault ends it rather
# than taking the machine's memory.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

dir=$(make_progdir)
printf '[Clock]\nUhrposX=600\nUhrposY=100\nStyle=Taskbar\n' >"$dir/Zorbula.ini"
"$BUILD/tests/faketray" embed </dev/null >"$WORK/tray.out" &
PIDS+=($!)
wait_for 'grep -q ready $WORK/tray.out' 5
"$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
prlimit --pid "$CLOCK_PID" --as=1500000000
wait_for 'grep -q "^embedded" $WORK/tray.out' 10
w=$(awk '/^embedded/{print $2; exit}' "$WORK/tray.out")

# The largest resident set the clock had, in MB.
peak_mb() { awk '/^VmHWM/{print int($2 / 1024)}' "/proc/$CLOCK_PID/status"; }
size_of() { xwininfo -id "$1" | awk '/^ *Width/{w=$2} /^ *Height/{h=$2} END{print w "x" h}'; }
for size in "32767 32767" "10000 10000" "40 22"; do
  read -r sw sh <<<"$size"
  xdotool windowsize "$w" "$sw" "$sh"
  # The clock lays itself out for the size given (its watchdog, ten times
  # a second) and draws; the window's size then holds.
  settled() {
    local before
    before=$(size_of "$w") && sleep 0.5 && [ "$(size_of "$w")" = "$before" ]
  }
  wait_for '! running $CLOCK_PID || settled' 20
  running "$CLOCK_PID" || { await_exit "$CLOCK_PID"; fail "${sw}x$sh: the clock ended ($EXIT_CODE)"; }
  # The window answers: its properties are read while it draws.
  xprop -id "$w" WM_CLASS >/dev/null || fail "${sw}x$sh: the clock's window is gone"
  echo "${sw}x$sh: window $(size_of "$w"), peak $(peak_mb) MB resident"
  [ "$(peak_mb)" -lt 100 ] || fail "${sw}x$sh: $(peak_mb) MB resident"
done
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE"
echo "tray resize test passed"
