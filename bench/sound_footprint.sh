#!/usr/bin/env bash
# Resident memory of an idle Zorbula, then of the same clock after its first
# alarm sound has played through a PulseAudio null sink, beside
# `xclock -update 1`, and whether the sound libraries (libcanberra,
# libpulse) are mapped at each point. The wall clock is faked to run on from
# a few seconds before the alarm minute. Then the same for a stereo 48 kHz
# WAV of 10 s in 16 bits, which plays as it is, and in 24 bits, which plays
# from a 16-bit copy that the clock makes first; with the threads the clock
# has after each sound.
# Usage: bench/sound_footprint.sh <build dir>
# Needs the e2e packages and x11-apps (xclock).
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/../tests/e2e/sound.sh"
start_x
start_pulse

rss_kb() { awk '/VmRSS/{print $2}' "/proc/$1/status"; }
libs() { { grep -oE 'lib(canberra|pulse)[^/]*\.so[.0-9]*' "/proc/$1/maps" || true; } | sort -u | tr '\n' ' '; }

threads() { awk '/^Threads/{print $2}' "/proc/$1/status"; }

# Runs the clock to its alarm with a sound file of $1 bits (the default
# chime when empty); sets IDLE, AFTER, IDLE_LIBS, AFTER_LIBS, THREADS and XR.
measure() {
  local dir pid xpid
  dir=$(make_progdir "$1")
  printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n' >"$dir/Zorbula.ini"
  if [ -n "$1" ]; then
    sox -n -t wav -b "$1" -c 2 -r 48000 "$dir/Tone.wav" synth 10 sine 440 gain -3
    echo "Sound=Tone.wav" >>"$dir/Zorbula.ini"
  fi
  start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 07:29:52" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "XDG_RUNTIME_DIR=$WORK/run"
  xclock -update 1 &
  xpid=$!
  PIDS+=($xpid)
  # The clock's own process, below the env that started it.
  pid=$(pgrep -n zorbula -P "$CLOCK_PID" || echo "$CLOCK_PID")
  sleep 4
  IDLE=$(rss_kb "$pid") IDLE_LIBS=$(libs "$pid")
  wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 15
  sleep 3
  AFTER=$(rss_kb "$pid") AFTER_LIBS=$(libs "$pid") THREADS=$(threads "$pid")
  XR=$(rss_kb "$xpid")
  kill "$pid" "$xpid"
  await_exit "$CLOCK_PID" 10
}

mkdir -m 700 "$WORK/run"
printf '%-42s %10s %8s %8s  %s\n' "" "RSS (kB)" "/xclock" "threads" "libraries mapped"
for bits in "" 16 24; do
  measure "$bits"
  what=${bits:+ (10 s, $bits-bit)}
  printf '%-42s %10d %8.2f %8s  %s\n' "zorbula idle" "$IDLE" "$(echo "$IDLE / $XR" | bc -l)" "" \
    "${IDLE_LIBS:-none}"
  printf '%-42s %10d %8.2f %8s  %s\n' "after the first sound$what" "$AFTER" \
    "$(echo "$AFTER / $XR" | bc -l)" "$THREADS" "${AFTER_LIBS:-none}"
  printf '%-42s %10d %8.2f\n' "xclock -update 1" "$XR" 1
done
