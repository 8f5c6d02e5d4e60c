# Message boxes show the program's own button words and sit where the
# desktop's own boxes do: centred on the primary monitor, or over the dialog
# that raised them. Enter answers them. Screenshots of the boxes are kept in
# $ZORBULA_SHOTS when that is set.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

keep() {
  if [ -n "${ZORBULA_SHOTS:-}" ]; then
    mkdir -p "$ZORBULA_SHOTS"
    cp "$1" "$ZORBULA_SHOTS/"
  fi
}

# Fails unless window $1 is centred within a pixel on the area "x y w h".
expect_centred() {
  local bx by bw bh x y w h
  read -r bx by bw bh <<<"$(geometry "$1")"
  read -r x y w h <<<"$2"
  local dx=$((2 * bx + bw - 2 * x - w)) dy=$((2 * by + bh - 2 * y - h))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "$3 at $bx,$by (${bw}x$bh), not centred on $2"
}

# The width of the text in the one button of box $1, from screenshot $2: the
# button is centred at the bottom, 80 x 25 pixels, its frame and focus mark
# left out.
button_text_width() {
  local bx by bw bh
  read -r bx by bw bh <<<"$(geometry "$1")"
  convert "$2" -crop "66x13+$((bx + (bw - 80) / 2 + 7))+$((by + bh - 37 + 6))" +repage \
    -threshold 50% -negate -trim -format %w info:
}

# No tray for the taskbar layout: the notice is centred on the screen, its
# button says OK (not FLTK's "Close"), and Enter closes it.
dir=$(make_progdir)
printf '[Clock]\nStyle=Taskbar\n' >"$dir/Zorbula.ini"
rm "$dir/Zorbul.html"
start_clock "$dir"
wait_for 'window_named Zorbula' 10
box=$(window_named Zorbula)
expect_centred "$box" "0 0 1024 768" "the notice"
wait_for 'screenshot $WORK/notice.png && [ "$(button_text_width $box $WORK/notice.png)" -gt 5 ]' 5
read -r bx by bw bh <<<"$(geometry "$box")"
convert "$WORK/notice.png" -crop "${bw}x$bh+$bx+$by" +repage "$WORK/notice-box.png"
keep "$WORK/notice-box.png"
width=$(button_text_width "$box" "$WORK/notice.png")
[ "$width" -le 18 ] || fail "the button's text is $width pixels wide: not OK"
xdotool windowactivate --sync "$box"
xdotool key Return
wait_for '! window_named Zorbula' 5

# The missing help file, asked for in the alarm dialog: the box sits over
# the dialog.
w=$(clock_window)
read -r x y _ _ <<<"$(geometry "$w")"
xdotool mousemove $((x + 40)) $((y + 15)) click --repeat 2 --delay 80 1
wait_for 'find_windows --onlyvisible --name "^Weckzeit"' 10
dlg=$(find_windows --onlyvisible --name "^Weckzeit" | head -1)
xdotool windowactivate --sync "$dlg"
xdotool key F1
wait_for 'window_named Hilfe' 10
box=$(window_named Hilfe)
expect_centred "$box" "$(geometry "$dlg")" "the help box"
xdotool windowactivate --sync "$box"
xdotool key Return
wait_for '! window_named Hilfe' 5
running "$CLOCK_PID" || fail "the clock ended"
echo "message box test passed"
