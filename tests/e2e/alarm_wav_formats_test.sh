# The alarm plays the user's own WAV files in the formats sound editors
# write (8 to 32-bit integers, floats, WAVE_FORMAT_EXTENSIBLE, mono and
# stereo, 8 to 96 kHz), each its own tone once, not the desktop's alarm
# sound. Files the sound library cannot read play from a 16-bit copy in the
# user's runtime folder; the others are played as they are.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sound.sh"
start_x 1024x768
start_pulse

run="$WORK/run"
mkdir -m 700 "$run"
copies() { find "$run/zorbula" -name '*.wav' 2>/dev/null | wc -l; }

# name, tone (Hz), copy made (1) or played as is (0), then sox's output
# options. "wavpcm" writes the plain format chunk, "wav" the extensible one
# from 24 bits or more than two channels on.
cases=(
  "u8-mono-8k 350 0 -t wavpcm -e unsigned -b 8 -c 1 -r 8000"
  "s16-stereo-44k 450 0 -t wavpcm -b 16 -c 2 -r 44100"
  "s24-mono-22k 550 1 -t wavpcm -b 24 -c 1 -r 22050"
  "s24-stereo-48k-ext 650 1 -t wav -b 24 -c 2 -r 48000"
  "s32-mono-96k 750 1 -t wavpcm -b 32 -c 1 -r 96000"
  "s32-stereo-44k-ext 850 1 -t wav -b 32 -c 2 -r 44100"
  "f32-mono-48k 950 1 -t wavpcm -e floating-point -b 32 -c 1 -r 48000"
  "f32-stereo-96k-ext 1050 1 -t wav -e floating-point -b 32 -c 2 -r 96000"
  "f32-stereo-22k 1150 1 -t wavpcm -e floating-point -b 32 -c 2 -r 22050"
  "s24-6ch-48k-ext 1250 1 -t wav -b 24 -c 6 -r 48000"
)
made=0
for c in "${cases[@]}"; do
  read -r name hz copy opts <<<"$c"
  dir=$(make_progdir "-$name")
  # shellcheck disable=SC2086
  sox -n $opts "$dir/$name.wav" synth 0.6 sine "$hz" gain -3 fade 0.02 0.6 0.02
  printf '[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\nSound=%s.wav\n' "$name" \
    >"$dir/Zorbula.ini"
  start_recording "$WORK/$name.rec.wav"
  start_faked "$dir" 07:29:58 "XDG_RUNTIME_DIR=$run"
  wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 15
  # The tone lasts 0.6 s; a second one would follow at once.
  sleep 2
  stop_recording
  stop_clock
  [ -s "$dir/stderr" ] && fail "$name: the clock wrote to stderr: $(cat "$dir/stderr")"
  mapfile -t found < <(bursts "$WORK/$name.rec.wav")
  [ "${#found[@]}" = 1 ] || fail "$name: expected one sound, recorded: ${found[*]:-none}"
  read -r onset length <<<"${found[0]}"
  heard=$(tone_hz "$WORK/$name.rec.wav" "$onset" "$length")
  echo "$name: ${length}s at ${heard} Hz"
  awk -v l="$length" 'BEGIN { exit !(l > 0.45 && l < 0.8) }' ||
    fail "$name: the recorded sound lasts ${length}s, not the 0.6 s tone"
  awk -v h="$heard" -v w="$hz" 'BEGIN { exit !(h > w * 0.97 && h < w * 1.03) }' ||
    fail "$name: heard ${heard} Hz, not the file's ${hz} Hz"
  made=$((made + copy))
  [ "$(copies)" = "$made" ] || fail "$name: $(copies) copies in the runtime folder, not $made"
done
[ "$(stat -c %a "$run/zorbula")" = 700 ] || fail "the copies' folder is open to others"
echo PASS
