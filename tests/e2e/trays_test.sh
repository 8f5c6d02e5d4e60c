# System trays that give the clock less than it asks for, or nothing at
# all. wmsystemtray puts the clock into its 64 x 64 window but sizes it to a
# 24 x 24 slot: the clock shows hours above minutes there. A tray that takes
# the selection but holds the dock request: after a few seconds the clock is
# a free Mini window and says so, and it goes in when the tray wakes up; a
# tray that then holds it again leaves it a free window, without a second
# notice and without asking on and on. A tray restarted twenty times takes
# the clock in each time, and the clock writes nothing on stderr.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

dir=$(make_progdir)
printf '[Clock]\nUhrposX=600\nUhrposY=100\nStyle=Taskbar\n' >"$dir/Zorbula.ini"

size_of() { xwininfo -id "$1" | awk '/^ *Width/{w=$2} /^ *Height/{h=$2} END{print w "x" h}'; }
parent_of() { xwininfo -id "$1" -tree | awk '/Parent window id/{print $4}'; }

# Black (digit) pixels of the screen in a rectangle: x y width height.
dark_pixels() {
  screenshot "$WORK/shot.png"
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fill white +opaque black \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

free_mini() {
  wait_for 'w=$(clock_window) && [ "$(geometry $w)" = "600 100 85 32" ]' 10
  running $CLOCK_PID || fail "the clock died with its tray"
}

# --- wmsystemtray: a slot smaller than the tray's window ------------------
wmsystemtray >"$WORK/wmsystemtray.log" 2>&1 &
WMST=$!
PIDS+=($WMST)
wait_for "$BUILD/tests/trayready" 10
# A time of day with many dark pixels in each half of the smallest slot:
# the hour 1 alone has too few to tell.
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 12:34:56"
in_wmsystemtray() {
  w=$(clock_window) && [ "$(size_of "$w")" = 24x24 ] &&
    xprop -id "$(parent_of "$w")" WM_CLASS | grep -q wmsystemtray
}
wait_for in_wmsystemtray 10
read -r ax ay _ <<<"$(geometry "$w")"
# Hours in the upper half, minutes in the lower one.
wait_for '[ "$(dark_pixels $ax $ay 24 12)" -gt 10 ] && [ "$(dark_pixels $ax $((ay + 12)) 24 12)" -gt 10 ]' 5
screenshot "$WORK/wmsystemtray.png"
end_process "$WMST"
free_mini

# --- A tray that holds the dock request ----------------------------------
mkfifo "$WORK/tray.in"
"$BUILD/tests/faketray" <"$WORK/tray.in" >"$WORK/tray.out" &
TRAY=$!
PIDS+=($TRAY)
exec 4>"$WORK/tray.in"
requests() { grep -c '^request' "$WORK/tray.out" || true; }
# Announced, the tray is asked at once and the clock leaves the screen.
wait_for '[ "$(requests)" = 1 ] && ! clock_window' 10
# It holds the request: the clock comes back as a free window and says why.
wait_for 'window_named Zorbula' 10
free_mini
grep -qx 'Style=Taskbar' "$dir/Zorbula.ini" || fail "Style lost with the silent tray"
box=$(window_named Zorbula)
xdotool windowactivate --sync "$box"
xdotool key Return
wait_for '! window_named Zorbula' 5

# The tray wakes up and takes in what waits (the clock's window made anew
# since, and a stand-in the clock left asked): the clock goes in.
wait_for '[ "$(requests)" = 2 ]' 5
echo embed >&4
docked() {
  w=$(clock_window) && read -r ax ay aw ah <<<"$(geometry "$w")" && [ "$ay" -gt 700 ]
}
wait_for 'docked && [ "$aw"x"$ah" = 40x22 ]' 10
wait_for '[ "$(dark_pixels $ax $ay $aw $ah)" -gt 20 ]' 5
screenshot "$WORK/faketray.png"

# Let go (the tray ends), then a tray that wakes up only for a moment: it
# takes in what waits and then holds again. The clock goes back to a free
# window once more, tells nothing new and stops asking that tray.
end_process "$TRAY"
exec 4>&-
free_mini
rm "$WORK/tray.in"
mkfifo "$WORK/tray.in"
"$BUILD/tests/faketray" <"$WORK/tray.in" >"$WORK/tray.out" &
TRAY=$!
PIDS+=($TRAY)
exec 4>"$WORK/tray.in"
wait_for '[ "$(requests)" = 1 ] && ! clock_window' 10
free_mini
wait_for '[ "$(requests)" = 2 ]' 5
echo once >&4
# The stand-in taken in, the clock asks once more and is held again.
wait_for '[ "$(grep -c ^embedded $WORK/tray.out)" = 1 ] && [ "$(requests)" = 3 ]' 10
free_mini
sleep 1
[ "$(requests)" = 3 ] || fail "the clock keeps asking a tray that holds it: $(requests) requests"
! window_named Zorbula >/dev/null || fail "a second notice"
end_process "$TRAY"
exec 4>&-

# --- A tray restarted again and again -------------------------------------
for i in $(seq 1 20); do
  "$BUILD/tests/faketray" embed </dev/null >"$WORK/tray.out" &
  TRAY=$!
  PIDS+=($TRAY)
  wait_for docked 10
  end_process "$TRAY"
  free_mini
done
[ ! -s "$dir/stderr" ] || fail "clock wrote errors: $(cat "$dir/stderr")"
echo "trays test passed"
