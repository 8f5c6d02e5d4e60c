# The clock sends the server only the pixels a tick changed. After a while of
# such ticks, with the analog face on, the window must look exactly as it
# does when the server has it redrawn in full (xrefresh exposes every window).
# Only pictures taken within one second count: the two must show the same time.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

dir=$(make_progdir)
printf '[Clock]\nAnalog=1\n' >"$dir/Zorbula.ini"
start_clock "$dir"
wait_for 'clock_window' 10
win=$(clock_window)
# Long enough for the second hand to pass through many places.
sleep 20

now() { date +%s.%N; }
counted=0
for round in 1 2 3 4 5 6 7 8 9 10; do
  # A tick shows a new second within a quarter second of it starting.
  python3 -c 'import time; time.sleep((1.4 - time.time() % 1) % 1)'
  start=$(now)
  import -window "$win" "$WORK/ticked.png"
  xrefresh
  sleep 0.1
  import -window "$win" "$WORK/redrawn.png"
  end=$(now)
  if awk -v s="$start" -v e="$end" 'BEGIN { exit !(int(s) == int(e) && s - int(s) >= 0.3) }'; then
    differ=$(compare -metric AE "$WORK/ticked.png" "$WORK/redrawn.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "round $round: $differ pixels differ from the full redraw"
    counted=$((counted + 1))
    [ $counted -ge 4 ] && break
  fi
done
[ $counted -ge 2 ] || fail "only $counted rounds fell within one second"
running "$CLOCK_PID" || fail "the clock ended: $(cat "$dir/stderr")"
echo "redraw test passed ($counted rounds)"
