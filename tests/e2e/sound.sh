# Sound for the end-to-end tests: a PulseAudio server with a null sink whose
# monitor is recorded, and a look at what was recorded. Source after lib.sh.

# Starts a private server for this test alone, so that tests run side by side
# never hear each other, and stops it at the end.
start_pulse() {
  mkdir -p "$WORK/pulse"
  export PULSE_SERVER="unix:$WORK/pulse/native"
  HOME="$WORK/pulse" XDG_RUNTIME_DIR="$WORK/pulse" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=nullsink" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$WORK/pulse/native" \
    >"$WORK/pulse.log" 2>&1 &
  PIDS+=($!)
  wait_for "pactl info" 15
  pactl set-default-sink nullsink
}

# Records the null sink's monitor into $1 (8 kHz mono WAV) and sets
# REC_START to the real time of the first recorded sample. A small latency:
# with the default one an interrupted parecord loses what it buffered.
start_recording() {
  REC_FILE=$1
  parecord --latency-msec=20 -d nullsink.monitor --rate=8000 --channels=1 \
    --format=s16le --file-format=wav "$REC_FILE" &
  REC_PID=$!
  PIDS+=($REC_PID)
  wait_for "[ \$(stat -c %s '$REC_FILE' 2>/dev/null || echo 0) -gt 1644 ]" 10
  local now size
  now=$(date +%s.%N)
  size=$(stat -c %s "$REC_FILE")
  REC_START=$(awk -v n="$now" -v s="$size" 'BEGIN { printf "%.3f", n - (s - 44) / 16000 }')
}

stop_recording() {
  kill -INT "$REC_PID"
  await_exit "$REC_PID" 10
}

# The sound bursts of a recording, one line each: start and length in
# seconds. Bursts are runs of 10 ms windows louder than 1% of full scale;
# a quiet gap of 300 ms or more ends one.
bursts() {
  sox "$1" -t dat - | awk '
    /^;/ { next }
    { w = int($1 * 100); v = $2 < 0 ? -$2 : $2; if (v > peak[w]) peak[w] = v; if (w > last) last = w }
    END {
      on = -1
      for (i = 0; i <= last; i++) {
        if (peak[i] > 0.01) {
          if (on < 0) on = i
          end = i
        } else if (on >= 0 && i - end >= 30) {
          printf "%.2f %.2f\n", on / 100, (end - on + 1) / 100; on = -1
        }
      }
      if (on >= 0) printf "%.2f %.2f\n", on / 100, (end - on + 1) / 100
    }'
}

# The alarm under a faked wall clock.
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"

# Starts the clock with the faked wall clock running on from $2 (hh:mm:ss on
# 5 March 2024); sets START to the real time the faked clock began. Further
# arguments are variables for the clock (NAME=value).
start_faked() {
  local dir=$1 at=$2
  shift 2
  START=$(date +%s.%N)
  start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 $at" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
}

stop_clock() {
  kill "$CLOCK_PID"
  await_exit "$CLOCK_PID" 10
}

# Seconds from the start of the faked clock until real time $1.
since_start() { awk -v a="$1" -v b="$START" 'BEGIN { printf "%.2f", a - b }'; }

# The frequency in Hz of the tone in recording $1 from second $2 for $3
# seconds, from its rising zero crossings; the first and last 50 ms, where
# the tone fades, are left out.
tone_hz() {
  sox "$1" -t dat - | awk -v from="$2" -v len="$3" '
    /^;/ { next }
    $1 >= from + 0.05 && $1 <= from + len - 0.05 {
      if (seen && prev < 0 && $2 >= 0) { if (!n++) first = $1; last = $1 }
      prev = $2; seen = 1
    }
    END { if (n > 1) printf "%.0f\n", (n - 1) / (last - first); else print 0 }'
}
