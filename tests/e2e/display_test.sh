# The digital display on screen under a faked clock: at 09:05:07 on
# 5 March 2024, with the alarm set to 07:05, every cell shows the glyph the
# exported sheets hold for it; and each of the six stored display styles
# colours the three digit panels and draws its own digits.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

sheets="$WORK/sheets"
mkdir -p "$sheets"
"$BUILD/tools/export_glyphs" "$sheets" || fail "export_glyphs failed"

# The preload library is set directly rather than through the faketime
# command, which runs the program as its child: the test stops each clock
# before starting the next, and CLOCK_PID must be the clock itself for that.
# "@" starts the faked clock at the moment given and lets it run on. The
# timer's waits stay on the real monotonic clock, so a tick is 250 ms whatever
# the faked wall clock does.
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
FAKE=(env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 09:05:07" FAKETIME_DONT_FAKE_MONOTONIC=1)
ALARM=$'[Wecker]\nAktiv=1\nStunde=07\nMinute=05\n'

# The cells in window coordinates (frame included): name, left, top, width,
# height, and what they show at 09:05:07 on 5 March 2024 with the alarm at
# 07:05 (dN: digit N; -: empty). The bottom row of the big cells is left out:
# the small panel covers it under the first three.
CELLS="
Image1 29 15 16 26 large -
Image2 45 15 16 26 large d9
Image7 63 15 3 26 large colon
Image3 68 15 16 26 large d0
Image4 84 15 16 26 large d5
Image8 102 15 3 26 large colon
Image21 83 46 5 9 small -
Image22 89 46 5 9 small d5
Image29 96 46 1 9 small dot
Image23 99 46 5 9 small d0
Image24 105 46 5 9 small d3
Image30 111 46 1 9 small dot
Image25 115 46 5 9 small d2
Image26 121 46 5 9 small d0
Image27 127 46 5 9 small d2
Image28 133 46 5 9 small d4
Image11 30 46 5 9 small A
Image12 36 46 5 9 small L
Image9 43 46 1 9 small -
Image13 46 46 5 9 small -
Image14 52 46 5 9 small d7
Image10 59 46 1 9 small colon
Image15 62 46 5 9 small d0
Image16 68 46 5 9 small d5
"

# The glyph index of a cell's content in a style, or "-" for an empty cell.
glyph_index() {
  local style=$1 what=$2
  case $what in
    -) echo - ;;
    d?) echo $((10 * style + ${what#d})) ;;
    colon) echo $((60 + style)) ;;
    dot) echo $((66 + style)) ;;
    A) echo $((72 + style)) ;;
    L) echo $((78 + style)) ;;
  esac
}

# Whether a cell of the window in a screenshot shows glyph n of a sheet (the
# sheet cell's top-left part of the cell's size), or, for n = "-", nothing
# but the panel colour rgb.
cell_is() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 sheet=$6 n=$7 rgb=${8:-} gw ae
  convert "$shot" -crop "${w}x${h}+$((X0 + x))+$((Y0 + y))" +repage "$WORK/got.png"
  if [ "$n" = - ]; then
    convert -size "${w}x${h}" "xc:rgb($rgb)" "$WORK/want.png"
  else
    [ "$sheet" = large ] && gw=16 || gw=5
    convert "$sheets/$sheet.png" -crop "${w}x${h}+$((gw * n))+0" +repage "$WORK/want.png"
  fi
  ae=$(compare -metric AE "$WORK/got.png" "$WORK/want.png" null: 2>&1) || true
  [ "$ae" = 0 ]
}

# Starts the clock in a fresh folder with these settings and waits until the
# hour's units digit (which cannot change during the test) is drawn in the
# given style; leaves that screenshot in $SHOT and the window's place in X0 Y0.
start_faked() {
  local name=$1 settings=$2 style=$3 dir w
  dir=$(make_progdir "$name")
  printf '%s' "$settings" >"$dir/Zorbula.ini"
  start_clock "$dir" "${FAKE[@]}"
  w=$(clock_window)
  read -r X0 Y0 _ _ <<<"$(geometry "$w")"
  SHOT="$WORK/$name.png"
  wait_for 'screenshot "$SHOT" && cell_is "$SHOT" 45 15 16 26 large $((10 * style + 9))' 5
}

stop_clock() {
  kill "$CLOCK_PID"
  wait "$CLOCK_PID" 2>/dev/null || true
  # The next start must not find this one's application window.
  wait_for '! find_windows --class "^TApplication$"' 5
}

# Every cell at start, in the style of a settings file without Display (LCD).
started=$SECONDS
start_faked lcd "$ALARM" 3
elapsed=$((SECONDS - started + 1))
panel=100,145,102
while read -r name x y w h sheet what; do
  [ -n "$name" ] || continue
  cell_is "$SHOT" "$x" "$y" "$w" "$h" "$sheet" "$(glyph_index 3 "$what")" "$panel" ||
    fail "$name does not show $what (style 3)"
done <<<"$CELLS"

# The seconds move on while the test looks: their cells Image5 and Image6
# must read, in style 3, a time between 07 and the seconds since the start.
digits=""
for x in 107 123; do
  found=""
  for d in 0 1 2 3 4 5 6 7 8 9; do
    if cell_is "$SHOT" "$x" 15 16 26 large $((30 + d)); then
      found=$d
      break
    fi
  done
  [ -n "$found" ] || fail "the seconds cell at x=$x shows no digit of style 3"
  digits=$digits$found
done
sec=$((10#$digits))
[ "$sec" -ge 7 ] && [ "$sec" -le $((7 + elapsed)) ] ||
  fail "seconds show $digits, expected 07 to $((7 + elapsed))"
stop_clock

# Each stored style: the panel colour of Panel1, Panel3 and Panel4 (at points
# beside their cells), and one big and one small digit cell.
while read -r display style panel; do
  start_faked "$display" $'[Clock]\nDisplay='"$display"$'\n'"$ALARM" "$style"
  expect_pixel "$SHOT" $((X0 + 27)) $((Y0 + 13)) "$panel" "Panel1 in $display"
  expect_pixel "$SHOT" $((X0 + 26)) $((Y0 + 43)) "$panel" "Panel3 in $display"
  expect_pixel "$SHOT" $((X0 + 82)) $((Y0 + 44)) "$panel" "Panel4 in $display"
  cell_is "$SHOT" 52 46 5 9 small $((10 * style + 7)) || fail "Image14 is not 7 in $display"
  cell_is "$SHOT" 89 46 5 9 small $((10 * style + 5)) || fail "Image22 is not 5 in $display"
  stop_clock
done <<'EOF'
LEDGruen 0 0,0,0
LEDRot 1 0,0,0
LCDBeleuchtet 2 0,255,255
LCD 3 100,145,102
LEDMatrix 4 0,0,0
Klappziffer 5 0,0,0
EOF
echo "display test passed"
