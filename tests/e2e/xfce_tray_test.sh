# The clock in the notification area of xfce4-panel (its default panel,
# with a session bus and settings of its own). With square icons the panel
# gives a square slot: hours above minutes. Square icons switched off while
# docked, the panel keeps the aspect of what the clock asks for: the slot
# settles at room for the seconds and stays so, and switched on again it
# goes back to the square and stays so. A start with square icons off docks
# the same way.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_CACHE_HOME=$WORK/home/.cache
mkdir -p "$HOME"
eval "$(dbus-launch --sh-syntax)"
PIDS+=("$DBUS_SESSION_BUS_PID")
start_panel() {
  xfce4-panel >>"$WORK/xfce4-panel.log" 2>&1 &
  PANEL=$!
  PIDS+=($PANEL)
  wait_for "$BUILD/tests/trayready" 30
}
start_panel
plugin=
for p in $(xfconf-query -c xfce4-panel -p /plugins -l | grep -E '^/plugins/plugin-[0-9]+$'); do
  [ "$(xfconf-query -c xfce4-panel -p "$p")" = systray ] && plugin=$p
done
[ -n "$plugin" ] || fail "no notification area in the default panel"
square_icons() { xfconf-query -c xfce4-panel -p "$plugin/square-icons" -n -t bool -s "$1"; }

dir=$(make_progdir)
printf '[Clock]\nUhrposX=600\nUhrposY=100\nStyle=Taskbar\n' >"$dir/Zorbula.ini"

size_of() { xwininfo -id "$1" | awk '/^ *Width/{w=$2} /^ *Height/{h=$2} END{print w "x" h}'; }

# Black (digit) pixels of the screen in a rectangle: x y width height.
dark_pixels() {
  screenshot "$WORK/shot.png"
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fill white +opaque black \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

# Docked: the clock sits in the panel along the top edge.
docked() {
  w=$(clock_window) && read -r ax ay aw ah <<<"$(geometry "$w")" && [ "$ay" -lt 30 ]
}
# The clock's slot stays $1 for $2 seconds.
holds_size() {
  local want=$1 i
  for ((i = 0; i < $2 * 2; i++)); do
    [ "$(size_of "$w")" = "$want" ] || fail "the clock's slot went from $want to $(size_of "$w")"
    sleep 0.5
  done
}
square_slot() {
  wait_for 'docked && [ "$aw" = "$ah" ] && [ "$aw" -le 30 ]' 10
  wait_for '[ "$(dark_pixels $ax $ay $aw $((ah / 2)))" -gt 10 ] &&
    [ "$(dark_pixels $ax $((ay + ah / 2)) $aw $((ah / 2)))" -gt 10 ]' 5
}
# Room for hours, minutes and seconds, and what is on show there.
wide_slot() {
  wait_for 'docked && [ "$aw" -gt 50 ] && [ "$aw" -le 64 ]' 10
  wait_for '[ "$(dark_pixels $((ax + 35)) $ay $((aw - 35)) $ah)" -gt 10 ]' 5
}

# A time of day with many dark pixels in each half of a square slot: the
# hour 1 alone has too few to tell.
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
fixed_time=(env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 12:34:56")
start_clock "$dir" "${fixed_time[@]}"
square_slot
screenshot "$WORK/square.png"

square_icons false
wide_slot
holds_size "${aw}x$ah" 20
screenshot "$WORK/wide.png"

square_icons true
square_slot
holds_size "${aw}x$ah" 20

# Square icons off from the start.
end_process "$CLOCK_PID"
square_icons false
start_clock "$dir" "${fixed_time[@]}"
wide_slot
holds_size "${aw}x$ah" 5
[ ! -s "$dir/stderr" ] || fail "clock wrote errors: $(cat "$dir/stderr")"
echo "xfce tray test passed"
