#!/usr/bin/env bash
# Under headless sway, the clock as a layer surface against the same clock
# through Xwayland (ZORBULA_BACKEND=x11) and `xclock -update 1`, in one run:
# resident memory (RSS), CPU time per minute and wake-ups per second (both
# over all threads, the three programs side by side for the same seconds),
# and the median time to the first picture over repeated starts, as grim
# sees the output change, for each of them in turn. Beside each clock's own
# figures, the same seconds' CPU time and wake-ups of the servers that put
# its picture on the screen (sway and Xwayland together): an X11 window's
# every picture goes through Xwayland on its way to sway, a layer surface's
# straight to sway.
# Usage: bench/sway_footprint.sh <build dir> [seconds to watch, default 60]
#        [starts, default 5]
# Needs the e2e packages (sway, xwayland, grim) and x11-apps (xclock).
source "$(dirname "$0")/../tests/e2e/lib.sh"
watch=${2:-60}
starts=${3:-5}
start_sway 1024x768
# setpriv and env pass their process on to sway.
sway_pid=${PIDS[-1]}
run=$WORK/sway-run

median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
rss_kb() { awk '/^VmRSS/{print $2}' "/proc/$1/status"; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/{s += $2} END {print s}'; }
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
now_ms() { date +%s%3N; }
# Whether the output now differs from the bare desktop, tried back to back
# (grim's own time is the resolution) until it is $1 (yes or no), for 20 s
# at most.
until_shown() {
  local end=$(($(now_ms) + 20000)) same
  while [ "$(now_ms)" -lt $end ]; do
    on_sway grim "$WORK/now.png" || continue
    same=$(compare -metric AE "$WORK/empty.png" "$WORK/now.png" null: 2>&1 || true)
    if [ "$1" = yes ] && [ "$same" != 0 ]; then return 0; fi
    if [ "$1" = no ] && [ "$same" = 0 ]; then return 0; fi
  done
  return 1
}

dir=$(make_progdir)
printf '[Clock]\nUhrposX=300\nUhrposY=200\nStyle=Standard\n' >"$dir/Zorbula.ini"
# Each started as the shell's own child, whose pid $! is.
layer() { XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND "$dir/zorbula" 2>/dev/null & }
xwayland() {
  XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$SWAY_WAYLAND ZORBULA_BACKEND=x11 "$dir/zorbula" 2>/dev/null &
}
xclock_() { xclock -update 1 2>/dev/null & }

on_sway grim "$WORK/empty.png"
# Milliseconds from the start until the output shows something new.
first_picture() {
  local start pid
  start=$(now_ms)
  "$1"
  pid=$!
  until_shown yes || fail "$1 shows nothing"
  echo $(($(now_ms) - start))
  stop "$pid"
  # The desktop is bare again before the next start.
  until_shown no || fail "$1 left its picture"
}
declare -A first
for p in layer xwayland xclock_; do : >"$WORK/$p.ms"; done
for ((i = 0; i < starts; i++)); do
  for p in layer xwayland xclock_; do first_picture $p >>"$WORK/$p.ms"; done
done
for p in layer xwayland xclock_; do first[$p]=$(median <"$WORK/$p.ms"); done

# One clock at a time (a second one finds the first and ends), each side by
# side with xclock for the same seconds: the layer clock on its place, the
# others tiled by sway.
declare -A cpu sw rss
# Xwayland leaves sway at its start; it is known by its display.
servers() { echo "$sway_pid" $(pgrep -f "^Xwayland $DISPLAY( |$)"); }
servers_cpu() { local p s=0; for p in $(servers); do s=$((s + $(cpu_ns "$p"))); done; echo $s; }
servers_sw() { local p s=0; for p in $(servers); do s=$((s + $(switches "$p"))); done; echo $s; }
measure() {
  local zpid xpid zc zs xc xs sc ss
  "$1"
  zpid=$!
  xclock_
  xpid=$!
  sleep 3
  zc=$(cpu_ns "$zpid") zs=$(switches "$zpid") xc=$(cpu_ns "$xpid") xs=$(switches "$xpid")
  sc=$(servers_cpu) ss=$(servers_sw)
  sleep "$watch"
  cpu[$1]=$(($(cpu_ns "$zpid") - zc)) sw[$1]=$(($(switches "$zpid") - zs)) rss[$1]=$(rss_kb "$zpid")
  cpu[$1.x]=$(($(cpu_ns "$xpid") - xc)) sw[$1.x]=$(($(switches "$xpid") - xs))
  rss[$1.x]=$(rss_kb "$xpid")
  cpu[$1.s]=$(($(servers_cpu) - sc)) sw[$1.s]=$(($(servers_sw) - ss))
  stop "$zpid"
  stop "$xpid"
}
measure layer
measure xwayland
row() {
  awk -v n="$1" -v r="${rss[$2]}" -v c="${cpu[$2]}" -v s="${sw[$2]}" -v w="$watch" -v f="$3" \
    'BEGIN { printf "%-34s %9d %13.1f %11.2f %10s ms\n", n, r, c / 1e6 * 60 / w, s / w, f }'
}
srow() {
  awk -v n="$1" -v c="${cpu[$2]}" -v s="${sw[$2]}" -v w="$watch" \
    'BEGIN { printf "%-34s %9s %13.1f %11.2f\n", n, "", c / 1e6 * 60 / w, s / w }'
}
printf '%-34s %9s %13s %11s %13s\n' "under sway, $watch s, $starts starts" "RSS (kB)" "CPU (ms/min)" \
  "wake-ups/s" "first picture"
row "Zorbula, layer surface" layer "${first[layer]}"
row "  xclock -update 1 beside it" layer.x "${first[xclock_]}"
srow "  sway + Xwayland meanwhile" layer.s
row "Zorbula, Xwayland" xwayland "${first[xwayland]}"
row "  xclock -update 1 beside it" xwayland.x "${first[xclock_]}"
srow "  sway + Xwayland meanwhile" xwayland.s
# Both runs had the same xclock beside them, so the servers' difference is
# the clocks' own share.
awk -v l="${cpu[layer]}" -v ls="${cpu[layer.s]}" -v x="${cpu[xwayland]}" -v xs="${cpu[xwayland.s]}" \
  -v lw="${sw[layer]}" -v lws="${sw[layer.s]}" -v xw="${sw[xwayland]}" -v xws="${sw[xwayland.s]}" \
  -v w="$watch" 'BEGIN {
    printf "clock + servers: layer surface %.1f ms/min, %.2f wake-ups/s; Xwayland %.1f ms/min, %.2f wake-ups/s\n",
      (l + ls) / 1e6 * 60 / w, (lw + lws) / w, (x + xs) / 1e6 * 60 / w, (xw + xws) / w }'
