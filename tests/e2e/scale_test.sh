# The clock and its dialogs at the scale of the desktop's Xft.dpi (set with
# xrdb), at a held time: at 192 dpi the clock window is 308 x 138 and shows
# the 96 dpi picture with every pixel doubled, exactly; a change of Xft.dpi
# while the clock runs scales it again, and a clock in a corner stays in it;
# a stored Scale wins over the desktop's. The menu and the alarm dialog are
# twice their 1x size with their controls at twice their places, and the
# fields' text twice as far from their frame. Screenshots are kept in
# $ZORBULA_SHOTS when that is set.
source "$(dirname "$0")/lib.sh"
start_x 1600x1200

fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
# A held time: the wall clock stands still, the timer's waits run on.
HELD=(env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=2024-03-05 09:05:07" FAKETIME_DONT_FAKE_MONOTONIC=1)

keep() {
  if [ -n "${ZORBULA_SHOTS:-}" ]; then
    mkdir -p "$ZORBULA_SHOTS"
    cp "$1" "$ZORBULA_SHOTS/scale-$(basename "$1")"
  fi
}
dpi() { echo "Xft.dpi: $1" | xrdb -load -; }
size_is() { [ "$(geometry "$1" | cut -d' ' -f3-)" = "$2" ]; }
# The window cut out of a fresh screenshot.
shoot() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  screenshot "$WORK/root.png"
  convert "$WORK/root.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}
# Pixels that differ between two pictures of the same size.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Whether window $1 shows picture $2 enlarged $3 times, pixel for pixel.
shows_doubled() {
  convert "$2" -scale "$((100 * $3))%" "$WORK/want.png"
  shoot "$1" "$WORK/got.png"
  [ "$(differ "$WORK/got.png" "$WORK/want.png")" = 0 ]
}

dir=$(make_progdir)
printf '[Clock]\nUhrposX=100\nUhrposY=100\n' >"$dir/Zorbula.ini"

# 96 dpi: the picture every other scale is measured against.
dpi 96
start_clock "$dir" "${HELD[@]}"
clock=$(clock_window)
wait_for "size_is $clock '154 69'" 10
# Drawn once the display shows the held time and nothing changes any more.
wait_for "shoot $clock $WORK/a.png && sleep 0.3 && shoot $clock $WORK/b.png &&
  [ \"\$(differ $WORK/a.png $WORK/b.png)\" = 0 ]" 10
cp "$WORK/b.png" "$WORK/clock-1x.png"
keep "$WORK/clock-1x.png"

# Twice the density while it runs: the same window twice as large, every
# pixel a 2 x 2 block; and back.
dpi 192
wait_for "size_is $clock '308 138'" 10
wait_for "shows_doubled $clock $WORK/clock-1x.png 2" 10
cp "$WORK/got.png" "$WORK/clock-2x.png"
keep "$WORK/clock-2x.png"
dpi 96
wait_for "size_is $clock '154 69'" 10
wait_for "shows_doubled $clock $WORK/clock-1x.png 1" 10
end_process "$CLOCK_PID"

# Started at 192 dpi, it is twice as large from the first picture on; the
# halves between steps round up.
dpi 144
start_clock "$dir" "${HELD[@]}"
clock=$(clock_window)
wait_for "size_is $clock '308 138'" 10
wait_for "shows_doubled $clock $WORK/clock-1x.png 2" 10

# The context menu at 2x: twice as tall, as wide as its text at twice the
# size needs.
read -r cx cy cw ch < <(geometry "$clock")
xdotool mousemove $((cx + 20)) $((cy + 16)) click 3
wait_for "menu_shown 782" 5
menu=$(xwininfo -root -children | awk '/x782\+/ {print $1; exit}')
shoot "$menu" "$WORK/menu-2x.png"
keep "$WORK/menu-2x.png"
read -r mx my mw mh < <(geometry "$menu")
[ "$mw" -ge 370 ] && [ "$mw" -le 390 ] || fail "the menu at 2x is $mw wide"
xdotool key Escape
wait_for '! menu_shown 782' 5
end_process "$CLOCK_PID"

# A clock in the top-right corner stays in it whatever the scale: its right
# edge stays at the screen's, through a step down, two up and back; and the
# corner is the place it keeps.
printf '[Clock]\n' >"$dir/Zorbula.ini"
dpi 192
start_clock "$dir" "${HELD[@]}"
clock=$(clock_window)
place_is() { [ "$(geometry "$1")" = "$2" ]; }
wait_for "place_is $clock '1292 0 308 138'" 10
dpi 96
wait_for "place_is $clock '1446 0 154 69'" 10
dpi 288
wait_for "place_is $clock '1138 0 462 207'" 10
dpi 192
wait_for "place_is $clock '1292 0 308 138'" 10
end_process "$CLOCK_PID"
grep -q '^UhrposX=1292$' "$dir/Zorbula.ini" && grep -q '^UhrposY=0$' "$dir/Zorbula.ini" ||
  fail "the corner is not the place stored: $(cat "$dir/Zorbula.ini")"

# A stored scale wins over the desktop's.
printf '[Clock]\nUhrposX=100\nUhrposY=100\nScale=3\n' >"$dir/Zorbula.ini"
start_clock "$dir" "${HELD[@]}"
clock=$(clock_window)
wait_for "size_is $clock '462 207'" 10
wait_for "shows_doubled $clock $WORK/clock-1x.png 3" 10
end_process "$CLOCK_PID"

# The alarm dialog, the about box and a message box at 1x and at 2x: twice
# the size. The card's pixel art is doubled exactly; the dialog's 2x picture
# brought back to 1x matches the 1x one but for the finer text (some 4 % of
# the pixels; controls left at their 1x places make it 10 %).
printf '[Clock]\nUhrposX=100\nUhrposY=100\n[Wecker]\nStunde=06\nMinute=58\n' >"$dir/Zorbula.ini"
for n in 1 2; do
  dpi $((96 * n))
  start_clock "$dir" "${HELD[@]}"
  clock=$(clock_window)
  read -r cx cy cw ch < <(geometry "$clock")
  xdotool mousemove $((cx + 60 * n)) $((cy + 20 * n)) click --repeat 2 --delay 80 1
  wait_for 'window_named "Weckzeit: 06:58"' 10
  dlg=$(window_named "Weckzeit: 06:58")
  wait_for "size_is $dlg '$((326 * n)) $((191 * n))'" 10
  sleep 0.5
  shoot "$dlg" "$WORK/alarm-${n}x.png"
  keep "$WORK/alarm-${n}x.png"
  xdotool key Escape
  wait_for '! window_named "Weckzeit: 06:58"' 10
  # The about box: its card's left strip (gradient, icon, frame) as pixels.
  xdotool mousemove $((cx + 20)) $((cy + 16)) click 3
  wait_for "menu_shown $((391 * n))" 5
  xdotool key o
  about=" $((353 * n))x$((311 * n))+"
  wait_for "xwininfo -root -children | grep -q '$about'" 10
  box=$(xwininfo -root -children | awk -v s="$about" 'index($0, s) {print $1; exit}')
  sleep 0.5
  shoot "$box" "$WORK/about-${n}x.png"
  keep "$WORK/about-${n}x.png"
  convert "$WORK/about-${n}x.png" -crop "$((70 * n))x$((311 * n))+0+0" +repage "$WORK/card-${n}x.png"
  xdotool key Escape
  wait_for "! xwininfo -root -children | grep -q '$about'" 10
  # The update's first question, a message box; Esc answers Nein.
  xdotool mousemove $((cx + 20)) $((cy + 16)) click 3
  wait_for "menu_shown $((391 * n))" 5
  xdotool key p
  wait_for 'window_named Zorbula' 10
  read -r bx by bw bh < <(geometry "$(window_named Zorbula)")
  box_size[n]="$bw $bh"
  shoot "$(window_named Zorbula)" "$WORK/question-${n}x.png"
  keep "$WORK/question-${n}x.png"
  xdotool key Escape
  wait_for '! window_named Zorbula' 10
  end_process "$CLOCK_PID"
done
read -r w1 h1 <<<"${box_size[1]}"
read -r w2 h2 <<<"${box_size[2]}"
# Its text, measured at twice the size, may come out a few pixels wider.
[ "$h2" = $((2 * h1)) ] && [ $((w2 - 2 * w1)) -ge -8 ] && [ $((w2 - 2 * w1)) -le 8 ] ||
  fail "the message box is ${w2}x${h2} at 2x, ${w1}x${h1} at 1x"
convert "$WORK/card-1x.png" -scale 200% "$WORK/card-want.png"
[ "$(differ "$WORK/card-2x.png" "$WORK/card-want.png")" = 0 ] ||
  fail "the about box's card at 2x is not its 1x picture doubled"
convert "$WORK/alarm-2x.png" -sample 50% "$WORK/alarm-back.png"
off=$(compare -metric AE -fuzz 20% "$WORK/alarm-1x.png" "$WORK/alarm-back.png" null: 2>&1 || true)
echo "alarm dialog: $off of $((326 * 191)) pixels differ after halving the 2x picture"
[ "$off" -lt $((326 * 191 / 20)) ] || fail "the 2x alarm dialog is not the 1x one enlarged ($off pixels differ)"
# The hour field's padding: from its left edge (at 76, 20 in 1x pixels, its
# sunken frame two lines thick) to the first pixel of its text that is not
# the field's white, 3 pixels at 1x, twice that at 2x.
text_inset() {
  local n=$2 ink
  ink=$(convert "$1" -crop "$((10 * n))x$((17 * n))+$((78 * n))+$((22 * n))" +repage \
    -bordercolor white -border 1 -format '%@' info:)
  echo $((2 * n + $(awk -F'[x+]' '{print $3}' <<<"$ink") - 1))
}
inset1=$(text_inset "$WORK/alarm-1x.png" 1)
inset2=$(text_inset "$WORK/alarm-2x.png" 2)
[ "$inset1" = 3 ] && [ "$inset2" = 6 ] ||
  fail "the hour field's text starts $inset1 pixels in at 1x, $inset2 at 2x"
echo PASS
