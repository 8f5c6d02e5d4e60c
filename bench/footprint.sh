#!/usr/bin/env bash
# Starts Zorbula and `xclock -update 1` side by side under one Xvfb and reports
# resident memory, CPU seconds per minute and time to first map for both.
# Usage: bench/footprint.sh <build dir> [seconds to watch, default 60]
# Needs the e2e packages and x11-apps (xclock).
source "$(dirname "$0")/../tests/e2e/lib.sh"
watch=${2:-60}
start_x

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts a program and prints the milliseconds until a window of its shows.
first_map() {
  local t0 pid
  t0=$(now_ms)
  "$@" 2>/dev/null &
  pid=$!
  PIDS+=($pid)
  while ! xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 &&
    ! xdotool search --onlyvisible --class "$2" >/dev/null 2>&1; do sleep 0.005; done
  echo "$pid $(($(now_ms) - t0))"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/{print $2}' "/proc/$1/status"; }

dir=$(make_progdir)
read -r zpid zmap < <(first_map "$dir/zorbula" Zorbula)
read -r xpid xmap < <(first_map xclock -update 1)
sleep 2
z0=$(cpu_ticks "$zpid") x0=$(cpu_ticks "$xpid")
sleep "$watch"
z1=$(cpu_ticks "$zpid") x1=$(cpu_ticks "$xpid")
hz=$(getconf CLK_TCK)
zr=$(rss_kb "$zpid") xr=$(rss_kb "$xpid")
awk -v zr="$zr" -v xr="$xr" -v zc=$((z1 - z0)) -v xc=$((x1 - x0)) -v hz="$hz" -v w="$watch" \
  -v zm="$zmap" -v xm="$xmap" 'BEGIN {
  printf "%-22s %12s %12s %8s\n", "", "zorbula", "xclock", "ratio"
  printf "%-22s %12d %12d %8.2f\n", "resident memory (kB)", zr, xr, zr / xr
  printf "%-22s %12.3f %12.3f %8s\n", "CPU s per minute", zc / hz * 60 / w, xc / hz * 60 / w,
         xc ? sprintf("%.2f", zc / xc) : "-"
  printf "%-22s %12d %12d %8.2f\n", "first map (ms)", zm, xm, xm ? zm / xm : 0
}'
