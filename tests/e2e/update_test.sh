# The online update against a loopback server that the clock reaches as its
# HTTP proxy: a hostile server never gets anything started and never brings
# the clock down, and a signed newer installer is downloaded with the
# progress bar moving, started through the desktop's opener, and the clock
# ends. After every case no versions.tmp is left in the program folder, and
# a failed or refused download leaves no installer.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

docs=$WORK/docs dl=$WORK/dl
mkdir -p "$docs" "$dl" "$WORK/bin"
python3 "$(dirname "$0")/update_server.py" "$docs" "$WORK/port" &
PIDS+=($!)
wait_for "[ -s $WORK/port ]" 10
proxy=http://127.0.0.1:$(cat "$WORK/port")

# The desktop's opener, recording what it was asked to open.
cat >"$WORK/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$WORK/opened"
EOF
chmod +x "$WORK/bin/xdg-open"

# The trusted key beside the program, and what the server offers.
dir=$(make_progdir)
minisign -G -W -p "$dir/Zorbula.pub" -s "$WORK/secret.key" >/dev/null
sign() { minisign -S -s "$WORK/secret.key" -m "$docs/$1" -x "$docs/$2" >/dev/null; }
head -c 1500000 /dev/urandom >"$docs/setup.exe"
sign setup.exe setup.exe.minisig
cp "$docs/setup.exe" "$docs/unsigned.exe"
echo "another file" >"$docs/other.bin"
cp "$docs/setup.exe" "$docs/wrongsig.exe"
sign other.bin wrongsig.exe.minisig
offer() { printf '[Zorbula]\nversion=%s\nfile1=%s\n' "$1" "$2" >"$docs/versions.nf"; }

# The save dialog opens in the working folder, where the installers land.
cd "$dl"
export PATH="$WORK/bin:$PATH"

box() { window_named Zorbula; }
dialog() { window_named "Zorbula -Online-Update"; }
# Enter answers a message box with its first button (Ja or OK).
answer() {
  local b
  wait_for box 15
  b=$(box)
  xdotool windowactivate --sync "$b" key Return
  wait_for "! find_windows --onlyvisible --name '^Zorbula\$' | grep -qx $b" 5
}

# The menu's "Online-U&pdate", then Ja to the first question.
start_update() {
  local w i
  w=$(clock_window)
  # The access key may come before the menu is up; it is then pressed again.
  xdotool mousemove --window "$w" 70 30 click 3
  for ((i = 0; i < 20; i++)); do
    xdotool key p
    wait_for_quiet box 1 && break
  done
  answer
  wait_for dialog 5
}

# Up to the download: Ja to the newer version, in the save dialog the
# proposed name or the one given as the second argument, typed over it.
download() {
  offer 2.1 "$1"
  start_update
  answer
  wait_for 'window_named "Speichern unter"' 5
  xdotool windowactivate --sync "$(window_named "Speichern unter")"
  [ -z "${2:-}" ] || xdotool key End $(printf "BackSpace %.0s" {1..9}) type "$2"
  xdotool key Return
}

# What every case ends with.
check_after() {
  wait_for "! dialog" 10
  running "$CLOCK_PID" || fail "$1: the clock is gone"
  [ ! -e "$dir/versions.tmp" ] || fail "$1: versions.tmp left behind"
  [ ! -e "$WORK/opened" ] || fail "$1: something was started: $(cat "$WORK/opened")"
  [ -z "$(ls -A "$dl")" ] || fail "$1: left in the download folder: $(ls -A "$dl")"
}

# A server that is not there: no version information.
http_proxy=http://127.0.0.1:9 start_clock "$dir"
start_update
answer
check_after "server down"
xdotool windowactivate --sync "$(clock_window)" key alt+F4
await_exit "$CLOCK_PID"

http_proxy=$proxy start_clock "$dir"
# The idle clock carries no HTTP or signature library; an update loads them.
! grep -qE 'libcurl|libsodium' "/proc/$CLOCK_PID/maps" || fail "the idle clock maps libcurl or libsodium"

printf 'garbage\0\377 [Zorbula\nversion\n' >"$docs/versions.nf"
start_update
answer
check_after "garbage version file"
grep -q libcurl "/proc/$CLOCK_PID/maps" || fail "the update did not load libcurl"

# Downloads that fail (M7) or are refused for their signature.
for name in missing.exe loop-setup.exe cut-setup.exe huge-setup.exe unsigned.exe wrongsig.exe; do
  download "$name"
  answer
  check_after "$name"
done
grep -q '^/software/missing.exe.minisig$' "$docs/requests.log" || fail "no signature asked for"

# A slow drip: the clock keeps ticking, Abbrechen ends it without a message.
download drip-setup.exe
wait_for "[ -s $dl/drip-setup.exe ]" 10
import -window "$(clock_window)" "$WORK/tick1.png"
wait_for '! import -window "$(clock_window)" "$WORK/tick2.png" ||
  ! compare -metric AE "$WORK/tick1.png" "$WORK/tick2.png" null: 2>/dev/null' 5
# The window manager's close request does not end the update.
size=$(stat -c %s "$dl/drip-setup.exe")
xdotool windowactivate --sync "$(dialog)" key alt+F4
wait_for "[ \$(stat -c %s $dl/drip-setup.exe) -gt $((size + 30)) ]" 10
dialog >/dev/null || fail "Alt+F4 closed the update dialog"
read -r x y _ < <(geometry "$(dialog)")
xdotool mousemove $((x + 170)) $((y + 156)) click 1
check_after "drip cancelled"

# The newer signed installer, saved under a name typed with umlauts and a
# character beyond Latin-1 (lower case: xdotool types a capital umlaut as the
# small one): the bar moves, Ja starts it, the clock ends.
saved="$dl/Prüfung-ä€.exe"
# Its characters get keys of their own first: xdotool would otherwise remap a
# key for each one while the clock reads it, and a character could get lost.
read -r k1 k2 k3 < <(xmodmap -pke | awk 'NF == 3 {print $2}' | tail -3 | xargs)
xmodmap -e "keycode $k1 = udiaeresis" -e "keycode $k2 = adiaeresis" -e "keycode $k3 = EuroSign"
download setup.exe "$(basename "$saved")"
wait_for_quiet "[ -s '$saved' ]" 10 || fail "saved as: $(ls "$dl")"
# Part of the bar is filled while the download runs.
bar_moved() {
  local d
  d=$(dialog) && import -window "$d" "$WORK/progress.png" || return 1
  [ "$(stat -c %s "$saved")" -lt 1500000 ] || return 1
  [ "$(pixel "$WORK/progress.png" 48 122)" != "$(pixel "$WORK/progress.png" 325 122)" ]
}
wait_for bar_moved 10
answer
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "clock exited with $EXIT_CODE"
[ "$(cat "$WORK/opened")" = "$saved" ] || fail "opened: $(cat "$WORK/opened")"
cmp -s "$saved" "$docs/setup.exe" || fail "the installer differs from the server's"
[ ! -e "$dir/versions.tmp" ] || fail "versions.tmp left behind"
