# A window system may give the clock's window another size than it asked
# for: a tiling compositor stretched the Mini layout's window to 85 x 50. The
# part beyond the clock's picture then shows the clock's face colour, not
# white or what the window last held. Here another program resizes the
# window, with no window manager to stop it.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
stop_wm

dir=$(make_progdir)
printf '[Clock]\nUhrposX=100\nUhrposY=100\nStyle=Mini\n' >"$dir/Zorbula.ini"
start_clock "$dir"
w=$(clock_window)
wait_for '[ "$(geometry $w)" = "100 100 85 32" ]' 5
xdotool windowsize "$w" 85 50
wait_for '[ "$(geometry $w)" = "100 100 85 50" ]' 5
# The rows below the picture, and the picture's own frame above them.
shows_face() {
  screenshot "$WORK/$1.png" &&
    for p in $2; do
      [ "$(pixel "$WORK/$1.png" "${p%,*}" "${p#*,}")" = 212,208,200 ] || return 1
    done
}
wait_for_quiet 'shows_face mini "100,132 140,140 184,149 150,145"' 5 ||
  fail "the stretched Mini window: $(pixel "$WORK/mini.png" 140 140) below the picture"
expect_pixel "$WORK/mini.png" 184 131 64,64,64 "the picture's frame, dark bottom right"

# The Standard layout given more room to the right and below.
context_menu "$w" Down Down Down Down Down Return
wait_for_quiet '[ "$(geometry $w)" = "100 100 154 69" ]' 5 || fail "Standard: $(geometry "$w")"
xdotool windowsize "$w" 200 100
wait_for '[ "$(geometry $w)" = "100 100 200 100" ]' 5
wait_for_quiet 'shows_face standard "260,110 299,199 120,190 254,168"' 5 ||
  fail "the widened Standard window: $(pixel "$WORK/standard.png" 260 110) beside the picture"
expect_pixel "$WORK/standard.png" 253 168 64,64,64 "the picture's frame, dark bottom right"
echo "given size test passed"
