#!/usr/bin/env bash
# Starts Zorbula (Standard layout, analog face off, then on) and
# `xclock -update 1` side by side under one Xvfb and reports, for both:
# resident memory (RSS) and proportional memory (PSS, all and anonymous, from
# smaps_rollup), CPU time per minute (schedstat over all threads), wake-ups
# per second (context switches over all threads), the median time to first
# map over repeated starts, and the growth of anonymous memory over a
# simulated week.
# Usage: bench/footprint.sh <build dir> [seconds to watch, default 60]
#        [starts, default 20] [seconds for the simulated week, default 60]
#        [rounds of watching, default 3] [scales, default "1", e.g. "1 2"]
# Each scale runs with the `Scale` key in the settings; a scale beyond the
# first also gets its CPU against the first scale's, as the ratio of the two
# scales' CPU ratios to xclock (which each measured in its own rounds, so that
# the load of the machine at either time cancels out).
# CPU and wake-ups are the medians over the rounds, each with both programs
# started afresh: on a shared machine one round of a minute can stray by a
# sixth either way. The CPU ratio is also given as the median of the
# rounds' own ratios, which both programs' share of the round's load
# steadies.
# Needs the e2e packages and x11-apps (xclock).
source "$(dirname "$0")/../tests/e2e/lib.sh"
watch=${2:-60}
starts=${3:-20}
week=${4:-60}
rounds=${5:-3}
scales=${6:-1}
start_x

# Starts a program and waits until its window maps; prints its pid and the
# milliseconds that took, as seen by an X client that watches for the map.
first_map() {
  "$BUILD/bench/mapwatch" "$@" 2>/dev/null
}

# Ends a started program and waits until it has gone, so that the next
# start does not meet it (its parent has ended, so it is not ours to wait for).
stop() {
  kill "$1" 2>/dev/null || true
  local i
  for ((i = 0; i < 500; i++)); do
    [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ] || return 0
    sleep 0.01
  done
}

median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

rss_kb() { awk '/^VmRSS/{print $2}' "/proc/$1/status"; }
anon_kb() { awk '/^RssAnon/{print $2}' "/proc/$1/status"; }
pss_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/smaps_rollup"; }
# Nanoseconds on a CPU, summed over the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }
# Context switches, voluntary and not, summed over the process's threads.
switches() {
  cat /proc/"$1"/task/*/status | awk '/ctxt_switches/{s += $2} END {print s}'
}

# A program folder whose settings give the Standard layout with the face off
# (0) or on (1), at scale $2 (default 1, where the key stays unset).
clock_dir() {
  local dir scale=${2:-1}
  dir=$(make_progdir "face$1x$scale")
  printf '[Clock]\nAnalog=%s\nStyle=Standard\n' "$1" >"$dir/Zorbula.ini"
  [ "$scale" = 1 ] || printf 'Scale=%s\n' "$scale" >>"$dir/Zorbula.ini"
  echo "$dir"
}

# Median milliseconds to first map over repeated starts of both programs,
# taken in turns so that both meet the same load.
map_times() {
  local dir=$1 i pid ms
  : >"$WORK/zmap" && : >"$WORK/xmap"
  for ((i = 0; i < starts; i++)); do
    read -r pid ms < <(first_map "$dir/zorbula")
    echo "$ms" >>"$WORK/zmap"
    stop "$pid"
    read -r pid ms < <(first_map xclock -update 1)
    echo "$ms" >>"$WORK/xmap"
    stop "$pid"
  done
  echo "$(median <"$WORK/zmap") $(median <"$WORK/xmap")"
}

# Both running side by side for $watch seconds, $rounds times: memory as
# the last round ends, CPU and wake-ups as the medians of the rounds.
steady() {
  local dir=$1 zpid xpid zc zs xc xs r memory
  : >"$WORK/zcpu" && : >"$WORK/xcpu" && : >"$WORK/zsw" && : >"$WORK/xsw"
  for ((r = 0; r < rounds; r++)); do
    read -r zpid _ < <(first_map "$dir/zorbula")
    read -r xpid _ < <(first_map xclock -update 1)
    sleep 3
    zc=$(cpu_ns "$zpid") zs=$(switches "$zpid") xc=$(cpu_ns "$xpid") xs=$(switches "$xpid")
    sleep "$watch"
    echo $(($(cpu_ns "$zpid") - zc)) >>"$WORK/zcpu"
    echo $(($(cpu_ns "$xpid") - xc)) >>"$WORK/xcpu"
    echo $(($(switches "$zpid") - zs)) >>"$WORK/zsw"
    echo $(($(switches "$xpid") - xs)) >>"$WORK/xsw"
    memory="$(rss_kb "$zpid") $(rss_kb "$xpid")"
    memory+=" $(pss_kb "$zpid" Pss) $(pss_kb "$xpid" Pss)"
    memory+=" $(pss_kb "$zpid" Pss_Anon) $(pss_kb "$xpid" Pss_Anon)"
    stop "$zpid"
    stop "$xpid"
  done
  # Each round starts both programs afresh, and where in the second each
  # one wakes (and so what it shares of the other's warm caches) changes
  # with it: the ratio within a round is steadier than the ratio of medians.
  paste "$WORK/zcpu" "$WORK/xcpu" | awk '$2 > 0 {print $1 / $2}' >"$WORK/cpuratio"
  echo "$memory $(median <"$WORK/zcpu") $(median <"$WORK/xcpu")" \
    "$(median <"$WORK/zsw") $(median <"$WORK/xsw") $(median <"$WORK/cpuratio")"
}

# Anonymous resident memory (the heap and the other private memory; code
# pages that a later path first touches are no growth) over a week that the
# faked clock runs through in $week seconds, for both. The week begins after
# the clock's first day, whose midnight rings the default alarm and loads
# the sound libraries once.
# The lowest anonymous memory of both over a simulated day, sampled twice a
# second: the daily alarm's sound holds its buffers while it plays, and a
# sample taken then is no growth.
low_anon() {
  local i z x zl=-1 xl=-1
  for ((i = 0; i < 2 * week / 7 + 1; i++)); do
    z=$(anon_kb "$1") x=$(anon_kb "$2")
    ((zl < 0 || z < zl)) && zl=$z
    ((xl < 0 || x < xl)) && xl=$x
    sleep 0.5
  done
  echo "$zl $xl"
}

week_growth() {
  local dir=$1 zpid xpid z0 x0 z1 x1 rate
  local fake=(env "LD_PRELOAD=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1)")
  rate=$((7 * 24 * 3600 / week))
  read -r zpid _ < <(first_map "${fake[@]}" "FAKETIME=@2024-03-04 00:00:00 x$rate" "$dir/zorbula")
  read -r xpid _ < <(first_map "${fake[@]}" "FAKETIME=@2024-03-04 00:00:00 x$rate" xclock -update 1)
  sleep $((week / 5))
  read -r z0 x0 < <(low_anon "$zpid" "$xpid")
  sleep "$week"
  read -r z1 x1 < <(low_anon "$zpid" "$xpid")
  echo "$((z1 - z0)) $((x1 - x0))"
  stop "$zpid"
  stop "$xpid"
}

row() { awk -v n="$1" -v z="$2" -v x="$3" -v f="$4" 'BEGIN {
  printf "%-34s %10" f " %10" f " %8s\n", n, z, x, x + 0 ? sprintf("%.2f", z / x) : "-" }'; }

printf '%-34s %10s %10s %8s\n' "" zorbula xclock ratio
for face in 0 1; do
  first_cr=
  for scale in $scales; do
    dir=$(clock_dir $face "$scale")
    read -r zr xr zp xp za xa zc xc zs xs cr < <(steady "$dir")
    read -r zm xm < <(map_times "$dir")
    echo "analog face $([ $face = 1 ] && echo on || echo off), scale $scale:"
    row "  resident memory (kB)" "$zr" "$xr" d
    row "  proportional memory, PSS (kB)" "$zp" "$xp" d
    row "  anonymous PSS (kB)" "$za" "$xa" d
    row "  CPU per minute, median of $rounds (ms)" "$(awk -v c="$zc" -v w="$watch" 'BEGIN {print c / 1e6 * 60 / w}')" \
      "$(awk -v c="$xc" -v w="$watch" 'BEGIN {print c / 1e6 * 60 / w}')" .1f
    printf '%-34s %10s %10s %8.2f\n' "  CPU, median of the rounds' ratios" "" "" "$cr"
    if [ -z "$first_cr" ]; then
      first_cr=$cr first_scale=$scale
    else
      printf '%-34s %10s %10s %8.2f\n' "  CPU against scale $first_scale" "" "" \
        "$(awk -v a="$cr" -v b="$first_cr" 'BEGIN {print (b > 0 ? a / b : 0)}')"
    fi
    row "  wake-ups per second, median" "$(awk -v s="$zs" -v w="$watch" 'BEGIN {print s / w}')" \
      "$(awk -v s="$xs" -v w="$watch" 'BEGIN {print s / w}')" .2f
    row "  first map, median of $starts (ms)" "$zm" "$xm" .1f
  done
done
if [ "$week" -gt 0 ]; then
  read -r zg xg < <(week_growth "$(clock_dir 1)")
  row "anonymous growth, simulated week (kB)" "$zg" "$xg" d
fi
