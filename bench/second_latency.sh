#!/usr/bin/env bash
# Starts Zorbula (Standard layout, the analog face off unless asked) and
# `xclock -digital -strftime '%H:%M:%S' -update 1` side by side under one
# Xvfb, both afresh for every round, and reports how long after the system
# clock's second begins each one's new second is drawn: the median and the
# 99th percentile over every second of every round, and each round's median.
# The times are those at which build/bench/damagewatch reads the damage
# events of each window's first drawing in a second; the watcher's own delay
# (a request of another client to the damage event read) is shown first.
# Each clock's first and last second of a round are left out, as the watch
# may begin or end within them.
# Usage: bench/second_latency.sh <build dir> [seconds per round, default 20]
#        [rounds, default 6] [analog face, 0 or 1, default 0]
# Needs the e2e packages, x11-apps (xclock) and libxdamage-dev.
source "$(dirname "$0")/../tests/e2e/lib.sh"
secs=${2:-20}
rounds=${3:-6}
face=${4:-0}
watch="$BUILD/bench/damagewatch"
[ -x "$watch" ] || fail "$watch is missing: build with libxdamage-dev installed"
start_x

# Median and 99th percentile (nearest rank) of the numbers on stdin.
stats() {
  sort -n | awk '{v[NR] = $1} END {
    if (!NR) { print "- -"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    p = int(0.99 * NR); if (p < 0.99 * NR) p++
    printf "%.2f %.2f\n", m, v[p] }'
}

# Lines "INDEX SECOND MILLISECONDS" without each index's first and last second.
inner() {
  awk '{ line[NR] = $0; i[NR] = $1; s[NR] = $2
         if (!($1 in lo) || $2 < lo[$1]) lo[$1] = $2
         if (!($1 in hi) || $2 > hi[$1]) hi[$1] = $2 }
       END { for (n = 1; n <= NR; n++) if (s[n] != lo[i[n]] && s[n] != hi[i[n]]) print line[n] }'
}

read -r sm sp < <("$watch" --self 200 | stats)
printf 'watcher delay, request to event read: median %s ms, p99 %s ms\n' "$sm" "$sp"

dir=$(make_progdir)
printf '[Clock]\nAnalog=%s\nStyle=Standard\n' "$face" >"$dir/Zorbula.ini"
: >"$WORK/all"
printf '%-8s %12s %12s\n' round zorbula xclock
for ((r = 1; r <= rounds; r++)); do
  start_clock "$dir"
  zwin=$(clock_window)
  # Top left, away from the clock at the top right.
  xclock -digital -strftime '%H:%M:%S' -update 1 -geometry +0+0 2>/dev/null &
  xpid=$!
  PIDS+=($xpid)
  wait_for "find_windows --onlyvisible --class XClock" 10
  xwin=$(find_windows --onlyvisible --class XClock | head -1)
  # Past both programs' first drawing.
  sleep 2
  "$watch" "$secs" "$zwin" "$xwin" | inner >"$WORK/round"
  cat "$WORK/round" >>"$WORK/all"
  printf '%-8s %12s %12s\n' "$r" "$(awk '$1 == 0 {print $3}' "$WORK/round" | stats | cut -d' ' -f1)" \
    "$(awk '$1 == 1 {print $3}' "$WORK/round" | stats | cut -d' ' -f1)"
  end_process "$xpid"
  end_process "$CLOCK_PID"
done

printf '\n%-30s %12s %12s\n' "ms after the second began" zorbula xclock
read -r zm zp < <(awk '$1 == 0 {print $3}' "$WORK/all" | stats)
read -r xm xp < <(awk '$1 == 1 {print $3}' "$WORK/all" | stats)
printf '%-30s %12s %12s\n' "median" "$zm" "$xm"
printf '%-30s %12s %12s\n' "99th percentile" "$zp" "$xp"
printf '%-30s %12s %12s\n' "seconds seen" "$(awk '$1 == 0' "$WORK/all" | wc -l)" \
  "$(awk '$1 == 1' "$WORK/all" | wc -l)"
