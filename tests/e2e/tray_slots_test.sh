# The clock in tray slots of common sizes: a stand-in tray that sizes the
# clock to a slot of its own (16, 18, 20, 22, 24, 32, 48 and 64 square, and
# 56 x 22, what the clock asks for), then two real trays: tint2 with 48-pixel
# icons, which forces a square of its icon size, and wmsystemtray with its
# small icons, a 16-pixel slot. Each slot shows the largest whole-number
# scale and the fullest arrangement that fit, every pixel of the picture an
# exact block of that scale, inside the lowered bevel of the small panel,
# which no digit cuts into. The hours 20 and the minutes 50 reach every edge
# of their arrangement, so the digits' bounds are the arrangement's size
# times the scale.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
# Where a tray shows the clock: the stand-in tray and tint2 along the bottom
# of the screen.
in_tray='[ "$ay" -gt 600 ]'

# The clock, started with the taskbar layout, in a slot of $1 x $2 at scale
# $3 showing digits in bounds of $4 x $5 at 1x, in the display style $6 (the
# plain LCD, or the red LED).
check_slot() {
  local sw=$1 sh=$2 scale=$3 bw=$4 bh=$5 display=${6:-LCD} panel ww wh shot crop diff
  panel='rgb(100,145,102)'
  [ "$display" = LCD ] || panel=black
  dir=$(make_progdir "$sw$sh$display")
  printf '[Clock]\nStyle=Taskbar\nDisplay=%s\n' "$display" >"$dir/Zorbula.ini"
  start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2026-01-01 20:50:40"
  # Whole scaled pixels: a 64 slot at 3x is a 63 x 63 window.
  ww=$((sw / scale * scale)) wh=$((sh / scale * scale))
  wait_for 'w=$(clock_window) && read -r ax ay aw ah <<<"$(geometry "$w")" &&
    eval "$in_tray" && [ "${aw}x$ah" = "${ww}x$wh" ]' 10
  shot="$WORK/slot${sw}x$sh.png" crop="$WORK/crop${sw}x$sh$display.png"
  bounds() {
    screenshot "$shot"
    convert "$shot" -crop "${ww}x$wh+$ax+$ay" +repage "$crop"
    convert "$crop" -shave "${scale}x$scale" -bordercolor "$panel" -border 1 -trim \
      -format '%w %h' info:
  }
  wait_for '[ "$(bounds)" = "$((bw * scale)) $((bh * scale))" ]' 10
  # To look at: ZORBULA_SHOTS names a folder for the slots' pictures.
  [ -z "${ZORBULA_SHOTS:-}" ] || cp "$crop" "$ZORBULA_SHOTS/"
  # Every pixel an exact block: the picture shrunk to one pixel a block and
  # grown again is the same picture.
  convert "$crop" -sample "$((ww / scale))x$((wh / scale))!" -sample "${ww}x$wh!" "$WORK/blocks.png"
  diff=$(compare -metric AE "$crop" "$WORK/blocks.png" null: 2>&1) || true
  [ "$diff" = 0 ] || fail "slot ${sw}x$sh: $diff pixels are not ${scale}x$scale blocks"
  # The lowered bevel, one pixel of the picture wide and whole all round:
  # dark along the top and the left, light along the bottom and the right.
  # Each side is one colour, so no digit runs into it: the number of colours
  # in the strip $1 x $2 at ($3, $4), and its colour.
  side() {
    printf '%s %s' "$(convert "$crop" -crop "$1x$2+$3+$4" +repage -format '%k' info:)" \
      "$(pixel "$crop" "$3" "$4")"
  }
  [ "$(side $((ww - scale)) "$scale" 0 0)" = "1 128,128,128" ] &&
    [ "$(side "$scale" $((wh - scale)) 0 0)" = "1 128,128,128" ] &&
    [ "$(side "$ww" "$scale" 0 $((wh - scale)))" = "1 255,255,255" ] &&
    [ "$(side "$scale" "$wh" $((ww - scale)) 0)" = "1 255,255,255" ] ||
    fail "slot ${sw}x$sh: not inside the panel's bevel"
  end_process "$CLOCK_PID"
}

# width, height, scale, the digits' bounds at 1x, the display style
for slot in "16 16 1 7 12" "16 16 1 7 12 LEDRot" "18 18 1 7 12" "20 20 1 7 12" "22 22 1 11 19" \
  "24 24 1 11 19" "32 32 1 27 9" "48 48 2 11 19" "64 64 3 11 19" "56 22 1 43 9"; do
  read -r sw sh scale bw bh display <<<"$slot"
  "$BUILD/tests/faketray" embed "$sw" "$sh" </dev/null >"$WORK/tray.out" &
  TRAY=$!
  PIDS+=($TRAY)
  wait_for 'grep -q ready $WORK/tray.out' 5
  check_slot "$sw" "$sh" "$scale" "$bw" "$bh" "$display"
  end_process "$TRAY"
done

cat >"$WORK/tint2rc" <<'RC'
panel_items = S
panel_position = bottom center horizontal
panel_size = 100% 56
systray_padding = 4 4 4
systray_icon_size = 48
disable_transparency = 1
RC
tint2 -c "$WORK/tint2rc" >"$WORK/tint2.log" 2>&1 &
TINT2=$!
PIDS+=($TINT2)
wait_for "$BUILD/tests/trayready" 10
check_slot 48 48 2 11 19
end_process "$TINT2"

wmsystemtray -s >"$WORK/wmsystemtray.log" 2>&1 &
PIDS+=($!)
wait_for "$BUILD/tests/trayready" 10
in_tray='xwininfo -id "$w" -tree | grep -q "Parent window id: .* \"wmsystemtray\""'
check_slot 16 16 1 7 12
echo "tray slots test passed"
