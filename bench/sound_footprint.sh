#!/usr/bin/env bash
# Resident memory of an idle Zorbula, then of the same clock after its first
# alarm sound has played through a PulseAudio null sink, beside
# `xclock -update 1`, and whether the sound libraries (libcanberra,
# libpulse) are mapped at each point. The wall clock is faked to run on from
# a few seconds before the alarm minute.
# Usage: bench/sound_footprint.sh <build dir>
# Needs the e2e packages and x11-apps (xclock).
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/../tests/e2e/sound.sh"
start_x
start_pulse

fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
rss_kb() { awk '/VmRSS/{print $2}' "/proc/$1/status"; }
libs() { { grep -oE 'lib(canberra|pulse)[^/]*\.so[.0-9]*' "/proc/$1/maps" || true; } | sort -u | tr '\n' ' '; }

dir=$(make_progdir)
printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n' >"$dir/Zorbula.ini"
start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 07:29:52" \
  FAKETIME_DONT_FAKE_MONOTONIC=1
xclock -update 1 &
PIDS+=($!)
xpid=$!
# The clock's own process, below the env that started it.
pid=$(pgrep -n zorbula -P "$CLOCK_PID" || echo "$CLOCK_PID")
sleep 4
idle=$(rss_kb "$pid") idle_libs=$(libs "$pid")
wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 15
sleep 3
after=$(rss_kb "$pid") after_libs=$(libs "$pid")
xr=$(rss_kb "$xpid")

printf '%-30s %10s %8s  %s\n' "" "RSS (kB)" "/xclock" "libraries mapped"
printf '%-30s %10d %8.2f  %s\n' "zorbula idle" "$idle" "$(echo "$idle / $xr" | bc -l)" "${idle_libs:-none}"
printf '%-30s %10d %8.2f  %s\n' "zorbula after the first sound" "$after" "$(echo "$after / $xr" | bc -l)" "${after_libs:-none}"
printf '%-30s %10d %8.2f\n' "xclock -update 1" "$xr" 1
