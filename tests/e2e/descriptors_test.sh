# With few file descriptors allowed the clock either runs as ever, its
# settings written, or ends at once with exit code 1 and one line that says
# what it lacks; never with a signal, never with a message box about a
# settings file it could not write for want of a descriptor. (Below 4, with
# none free, the system's loader fails before the program runs.)
source "$(dirname "$0")/lib.sh"
start_x 1024x768

ran=0
for limit in $(seq 4 40); do
  dir=$(make_progdir "$limit")
  # Only the three standard descriptors go with it: whatever runs the test
  # (ctest, say) may leave more open, which would count against the limit.
  bash -c 'for f in /proc/$$/fd/*; do
      n=${f##*/}; [ "$n" -gt 2 ] && eval "exec $n>&-"; done
    ulimit -n '"$limit"'; exec "$0"' "$dir/zorbula" 2>"$dir/stderr" &
  CLOCK_PID=$!
  PIDS+=($CLOCK_PID)
  wait_for "clock_window || ! running $CLOCK_PID" 10
  if running "$CLOCK_PID"; then
    ran=$((ran + 1))
    kill -TERM "$CLOCK_PID"
    await_exit "$CLOCK_PID"
    [ "$EXIT_CODE" = 0 ] || fail "limit $limit: exit $EXIT_CODE after running"
    [ ! -s "$dir/stderr" ] || fail "limit $limit: $(cat "$dir/stderr")"
    grep -qx Style=Standard "$dir/Zorbula.ini" && grep -qx UhrposX=870 "$dir/Zorbula.ini" ||
      fail "limit $limit: settings not written: $(cat "$dir/Zorbula.ini")"
  else
    await_exit "$CLOCK_PID"
    [ "$EXIT_CODE" = 1 ] || fail "limit $limit: exit $EXIT_CODE: $(cat "$dir/stderr")"
    [ "$(wc -l <"$dir/stderr")" = 1 ] && grep -q '^zorbula: cannot start: .*file descriptors' "$dir/stderr" ||
      fail "limit $limit: $(cat "$dir/stderr")"
  fi
done
[ "$ran" -gt 0 ] || fail "the clock ran with none of the limits"
echo "descriptors test passed"
