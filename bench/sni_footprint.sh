#!/usr/bin/env bash
# The Taskbar layout as a tray item on the session bus (a private bus with
# tests/e2e/snihost as the panel's watcher) against the same layout docked
# in an X11 tray slot of 22 x 22 (tests/e2e/faketray), in one run under one
# Xvfb: resident memory (RSS), CPU time per minute and wake-ups per second
# (both over all threads), each clock alone for the same number of seconds,
# with `xclock -update 1` beside each for scale.
# Usage: bench/sni_footprint.sh <build dir> [seconds to watch, default 60]
# Needs the e2e packages, x11-apps (xclock) and a build with sd-bus.
source "$(dirname "$0")/../tests/e2e/lib.sh"
watch=${2:-60}
[ -x "$BUILD/tests/snihost" ] || fail "built without sd-bus"
start_x 640x480
rss_kb() { awk '/^VmRSS/{print $2}' "/proc/$1/status"; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/{s += $2} END {print s}'; }

start_session_bus
dir=$(make_progdir)
printf '[Clock]\nStyle=Taskbar\nDisplay=LCD\n' >"$dir/Zorbula.ini"

declare -A cpu sw rss
measure() {
  local name=$1 zpid=$2 xpid zc zs xc xs
  xclock -update 1 &
  xpid=$!
  PIDS+=($xpid)
  sleep 3
  zc=$(cpu_ns "$zpid") zs=$(switches "$zpid") xc=$(cpu_ns "$xpid") xs=$(switches "$xpid")
  sleep "$watch"
  cpu[$name]=$(($(cpu_ns "$zpid") - zc)) sw[$name]=$(($(switches "$zpid") - zs))
  rss[$name]=$(rss_kb "$zpid")
  cpu[$name.x]=$(($(cpu_ns "$xpid") - xc)) sw[$name.x]=$(($(switches "$xpid") - xs))
  rss[$name.x]=$(rss_kb "$xpid")
  end_process "$zpid"
  end_process "$xpid"
}

# Docked in an X11 tray slot.
"$BUILD/tests/faketray" embed 22 22 </dev/null >"$WORK/tray.out" &
TRAY=$!
PIDS+=($TRAY)
wait_for 'grep -q ready $WORK/tray.out' 5
start_clock "$dir"
wait_for 'grep -q embedded $WORK/tray.out' 10
measure xembed "$CLOCK_PID"
end_process "$TRAY"

# A tray item of the panel on the bus.
start_sni_watcher
"$dir/zorbula" 2>"$dir/stderr" &
zpid=$!
PIDS+=($zpid)
wait_for "grep -q '^registered' $WORK/watcher" 10
measure sni "$zpid"

row() {
  awk -v n="$1" -v r="${rss[$2]}" -v c="${cpu[$2]}" -v s="${sw[$2]}" -v w="$watch" \
    'BEGIN { printf "%-34s %9d %13.1f %11.2f\n", n, r, c / 1e6 * 60 / w, s / w }'
}
printf '%-34s %9s %13s %11s\n' "Taskbar layout, $watch s" "RSS (kB)" "CPU (ms/min)" "wake-ups/s"
row "Zorbula in an X11 tray slot" xembed
row "  xclock -update 1 beside it" xembed.x
row "Zorbula as a tray item on the bus" sni
row "  xclock -update 1 beside it" sni.x
