# The tray item in a real host: waybar's tray under headless sway, on a
# private session bus. The item's 22 px picture stands in the bar as sent; a
# left click reaches the program; a right click opens our menu drawn by
# waybar, and a click on "Stets im Vordergrund" there runs its command, whose
# new check mark the menu shows the next time.
source "$(dirname "$0")/lib.sh"
[ -x "$BUILD/tests/trayitem_view" ] || { echo "SKIP: built without sd-bus"; exit 77; }
command -v waybar >/dev/null || { echo "SKIP: no waybar"; exit 77; }
start_sway 800x300

start_session_bus
mkdir -p "$WORK/waybar"
printf '{ "layer": "top", "position": "top", "height": 30, "modules-right": ["tray"],
  "tray": { "icon-size": 22 } }\n' >"$WORK/waybar/config"
printf 'window#waybar { background: #333333; }\n' >"$WORK/waybar/style.css"
on_sway env HOME="$WORK" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
  waybar -c "$WORK/waybar/config" -s "$WORK/waybar/style.css" >"$WORK/waybar.log" 2>&1 &
PIDS+=($!)
# waybar's tray is the watcher and the host.
wait_for "busctl --user status org.kde.StatusNotifierWatcher" 20

mkfifo "$WORK/in"
(cd "$WORK" && exec "$BUILD/tests/trayitem_view" <"$WORK/in" >"$WORK/out" 2>"$WORK/err") &
PIDS+=($!)
exec 7>"$WORK/in"
said() { grep -qx "$1" "$WORK/out"; }
echo show >&7
wait_for "said 'show 1'" 10

# The pictures' blue channel holds their size: waybar draws the 48 px one,
# scaled to its icon size. Where it stands in the bar, its middle is clicked.
icon_at() {
  shot "$WORK/bar.png"
  read -r N X Y < <(convert "$WORK/bar.png" -crop 800x30+0+0 +repage txt:- |
    awk -F'[(),]+' 'NR > 1 && $5 == 48 { n++; x += $1; y += $2 } END { if (n) print n, int(x / n), int(y / n) }')
  [ "${N:-0}" -ge 400 ]
}
wait_for icon_at 20
cx=$X cy=$Y

sway_pointer move $cx $cy wait 100 down wait 50 up
wait_for "said activated" 10

# The menu opens below the bar at the screen's right edge, over the empty
# output; its second row is the check item.
menu_open() {
  shot "$WORK/menu.png"
  [ "$(pixel "$WORK/menu.png" 700 59)" != "$(pixel "$WORK/menu.png" 700 150)" ]
}
# The check item's box, once the menu is drawn: the same in two pictures.
box() { convert "$1" -crop 16x16+580+51 +repage "$2"; }
box_drawn() {
  shot "$WORK/menu.png"
  box "$WORK/menu.png" "$WORK/box-before.png"
  [ -f "$WORK/box-last.png" ] && cmp -s "$WORK/box-before.png" "$WORK/box-last.png" && return
  cp "$WORK/box-before.png" "$WORK/box-last.png"
  false
}
sway_pointer move $cx $cy wait 100 rdown wait 50 rup
wait_for menu_open 10
wait_for box_drawn 10
sway_pointer move 700 59 wait 200 down wait 50 up
wait_for "said 'checked 1'" 10
wait_for "! menu_open" 10
sway_pointer move $cx $cy wait 100 rdown wait 50 rup
wait_for menu_open 10
# The box, opened again, holds the check mark.
checked_box() {
  shot "$WORK/menu2.png"
  box "$WORK/menu2.png" "$WORK/box-after.png"
  [ "$(compare -metric AE "$WORK/box-before.png" "$WORK/box-after.png" null: 2>&1)" -gt 20 ]
}
wait_for checked_box 10
echo "the test item in waybar: its picture, a click, our menu"
xdotool key Escape 2>/dev/null || true
echo quit >&7
exec 7>&-

# The clock itself, started in the Taskbar layout as a layer surface with no
# X display: waybar shows it, its LCD panel where the item stands.
dir=$(make_progdir)
printf '[Clock]\nStyle=Taskbar\nDisplay=LCD\n' >"$dir/Zorbula.ini"
on_sway env -u DISPLAY "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
lcd_in_bar() {
  shot "$WORK/clockbar.png"
  [ "$(convert "$WORK/clockbar.png" -crop 800x30+0+0 +repage txt:- | grep -ci '#649166')" -ge 150 ]
}
wait_for lcd_in_bar 20
convert "$WORK/clockbar.png" -crop 800x30+0+0 +repage "$WORK/waybar-clock.png"
# To look at: ZORBULA_SHOTS names a folder for the pictures.
[ -z "${ZORBULA_SHOTS:-}" ] || cp "$WORK/waybar-clock.png" "$ZORBULA_SHOTS/"
running "$CLOCK_PID" || fail "the clock ended: $(cat "$dir/stderr")"
grep -q "Taskleiste" "$dir/stderr" && fail "the no-tray notice came: $(cat "$dir/stderr")"
echo PASS
