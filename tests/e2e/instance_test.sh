# One clock per desktop: a running clock, or any application window of class
# TApplication titled Zorbula, makes a new start end at once with code 0; a
# window of another class with that title does not; of copies started at
# the same instant exactly one runs.
source "$(dirname "$0")/lib.sh"
start_x

# Another program's window with the same title does not block.
"$BUILD/tests/fakewindow" Other Zorbula >"$WORK/other" &
PIDS+=($!)
wait_for "grep -q ready $WORK/other" 5
dir=$(make_progdir a)
start_clock "$dir"
first=$CLOCK_PID

# The running clock blocks a second start, which adds no window.
before=$(find_windows --class Zorbula | wc -l)
timeout 10 "$dir/zorbula" || fail "second start exited with $?"
[ "$(find_windows --class Zorbula | wc -l)" = "$before" ] || fail "second start added a window"
running $first || fail "the running clock ended"

xdotool windowactivate --sync "$(clock_window)"
xdotool key alt+F4
await_exit $first
[ "$EXIT_CODE" = 0 ] || fail "clock exited with $EXIT_CODE"

# Copies started in the same instant: one of them runs the clock, the others
# end with 0. A few rounds, since a race shows only now and then.
race=$(make_progdir race)
for round in 1 2 3 4; do
  copies=()
  for i in $(seq 8); do
    "$race/zorbula" 2>>"$race/stderr" &
    copies+=($!)
  done
  PIDS+=("${copies[@]}")
  # Settled: every copy has ended or shows its clock.
  settled() {
    local p
    for p in "${copies[@]}"; do
      if running "$p" && ! find_windows --onlyvisible --pid "$p" >/dev/null 2>&1; then return 1; fi
    done
  }
  wait_for settled 20
  winner=()
  for p in "${copies[@]}"; do
    if running "$p"; then
      winner+=("$p")
    else
      await_exit "$p"
      [ "$EXIT_CODE" = 0 ] || fail "round $round: a refused copy exited with $EXIT_CODE"
    fi
  done
  [ "${#winner[@]}" = 1 ] || fail "round $round: ${#winner[@]} clocks run"
  [ "$(find_windows --class '^TApplication$' | wc -l)" = 1 ] ||
    fail "round $round: more than one application window"
  kill "${winner[0]}"
  await_exit "${winner[0]}"
  wait_for '! find_windows --class "^TApplication$"' 5
done

# So does an application window of that class and title from anywhere.
"$BUILD/tests/fakewindow" TApplication Zorbula >"$WORK/app" &
PIDS+=($!)
wait_for "grep -q ready $WORK/app" 5
timeout 10 "$dir/zorbula" || fail "start beside a foreign application window exited with $?"
[ -z "$(find_windows --onlyvisible --class Zorbula)" ] || fail "a clock window appeared"
echo "instance test passed"
