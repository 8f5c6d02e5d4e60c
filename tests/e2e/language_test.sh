#!/bin/bash
# The clock in the desktop's language: German under German and C locales,
# English for everyone else, as LANGUAGE, LC_ALL and LANG decide it. Under
# English and German the menu and the alarm dialog show their own texts
# (the access keys of each language open the dialog), the dialog keeps its
# size and its controls their places, and no label's text runs into its
# edge. Screenshots are kept in $ZORBULA_SHOTS when that is set.
source "$(dirname "$0")/lib.sh"

for l in de_DE en_US fr_FR; do
  locale -a | grep -qix "$l.utf8" || { echo "SKIP: locale $l.UTF-8 not generated" && exit 77; }
done
start_x 1024x768
dir=$(make_progdir)
keep() {
  if [ -n "${ZORBULA_SHOTS:-}" ]; then
    mkdir -p "$ZORBULA_SHOTS"
    cp "$1" "$ZORBULA_SHOTS/"
  fi
}
# Starts the clock at (300, 200) with the locale variables given (NAME=value
# ...), all others unset.
start_in() {
  printf '[Clock]\nUhrposX=300\nUhrposY=200\n' >"$dir/Zorbula.ini"
  start_clock "$dir" env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u LANG "$@"
}
stop() {
  kill "$CLOCK_PID"
  await_exit "$CLOCK_PID"
}
# The alarm dialog's window, whichever language names it.
dialog() { window_named "$1: 0:00"; }

# Which language the clock chose, by the alarm dialog's caption.
while IFS='|' read -r want vars; do
  # shellcheck disable=SC2086
  start_in $vars
  xdotool mousemove 360 220 click --repeat 2 --delay 80 1
  wait_for_quiet "dialog '$want'" 10 || fail "$vars: no dialog captioned '$want'"
  xdotool key Escape
  wait_for "! dialog '$want'" 5
  stop
done <<'CASES'
Weckzeit|LANG=de_DE.UTF-8
Weckzeit|LANG=C
Weckzeit|LANG=C LANGUAGE=en
Weckzeit|LC_ALL=C LANG=en_US.UTF-8
Weckzeit|LANG=en_US.UTF-8 LANGUAGE=de
Alarm Time|LANG=en_US.UTF-8
Alarm Time|LANG=de_DE.UTF-8 LANGUAGE=en
Alarm Time|LC_MESSAGES=en_US.UTF-8 LANG=de_DE.UTF-8
Alarm Time|LANG=fr_FR.UTF-8
CASES

# Designed bounds in the dialog's client area (left top width height): the
# text labels and check boxes, whose text must end inside them (the sound's
# label as far as the list over it, the check boxes right of their box), and
# the fields, spin buttons and list, which show the same in both languages.
labels=("20 23 52 15" "130 23 47 16" "31 76 67 17" "263 22 46 16" "45 111 244 13")
fixed=("76 20 45 21" "180 20 45 21" "98 74 191 21")

# Opens the menu and the dialog (through the language's access key) and
# keeps their pictures as $1-menu.png, $1-dialog.png.
look() {
  local name=$1 key=$2 caption=$3 mw mh dlg dx dy dw dh
  xdotool mousemove 350 230 click 3
  wait_for menu_shown 5
  sleep 0.3
  read -r mw mh < <(xwininfo -root -children | awk '/x391\+/{split($0, a, " "); for (i in a) if (a[i] ~ /^[0-9]+x391\+/) {split(a[i], g, "[x+]"); print g[1], g[2]; exit}}')
  [ "$mh" = 391 ] || fail "$name menu is ${mw}x$mh"
  screenshot "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "${mw}x391+350+230" +repage "$WORK/$name-menu.png"
  keep "$WORK/$name-menu.png"
  xdotool key "$key"
  wait_for_quiet "dialog '$caption'" 10 || fail "$name: the menu's '$key' opened no '$caption' dialog"
  dlg=$(dialog "$caption")
  read -r dx dy dw dh < <(geometry "$dlg")
  [ "$dw $dh" = "326 191" ] || fail "$name dialog is ${dw}x$dh"
  sleep 0.5
  screenshot "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "${dw}x${dh}+$dx+$dy" +repage "$WORK/$name-dialog.png"
  keep "$WORK/$name-dialog.png"
  xdotool key Escape
  wait_for "! dialog '$caption'" 5
}

start_in LANG=de_DE.UTF-8
look de w Weckzeit
stop
start_in LANG=en_US.UTF-8
look en a "Alarm Time"
stop

differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }
crop() { convert "$1" -crop "$(awk '{print $3 "x" $4 "+" $1 "+" $2}' <<<"$2")" +repage "$3"; }
differ "$WORK/de-menu.png" "$WORK/en-menu.png" || fail "the menu looks the same in English"
for b in "${fixed[@]}"; do
  crop "$WORK/de-dialog.png" "$b" "$WORK/de-fixed.png"
  crop "$WORK/en-dialog.png" "$b" "$WORK/en-fixed.png"
  differ "$WORK/de-fixed.png" "$WORK/en-fixed.png" && fail "the control at $b moved or changed"
done
# The face colour of the dialog, from a spot no control covers.
face=$(convert "$WORK/de-dialog.png" -format '%[pixel:p{5,5}]' info:)
for b in "${labels[@]}"; do
  read -r _ _ w _ <<<"$b"
  crop "$WORK/de-dialog.png" "$b" "$WORK/de-label.png"
  crop "$WORK/en-dialog.png" "$b" "$WORK/en-label.png"
  differ "$WORK/de-label.png" "$WORK/en-label.png" || fail "the label at $b is the same in English"
  for lang in de en; do
    # The text's right end, from the box around its ink (in a frame of the
    # face colour, so that a label without ink shows none).
    ink=$(convert "$WORK/$lang-label.png" -bordercolor "$face" -border 1 -fuzz 20% -format '%@' info:)
    read -r iw ix < <(awk -F'[x+]' '{print $1, $3}' <<<"$ink")
    [ $((ix + iw - 1)) -lt "$w" ] || fail "$lang: the text at $b reaches its right edge (ink $ink)"
  done
done
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
echo PASS
