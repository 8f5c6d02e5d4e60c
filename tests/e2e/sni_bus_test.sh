# The tray item and the notifications on a private session bus, through the
# real platform's event loop (trayitem_view), with snihost as the panel's
# watcher and the notification server. sd-bus is mapped only once the item
# is first offered; the host reads the pictures as sent, a left click and
# a menu click reach the program, a restarted panel takes the item again,
# and a notification comes with its icon and is closed after its time.
source "$(dirname "$0")/lib.sh"
[ -x "$BUILD/tests/trayitem_view" ] || { echo "SKIP: built without sd-bus"; exit 77; }
start_x 640x480

start_session_bus
SNI=$BUILD/tests/snihost

start_sni_watcher
"$SNI" notifications >"$WORK/notes" 2>&1 &
PIDS+=($!)
wait_for "grep -qx ready $WORK/notes" 10

mkfifo "$WORK/in"
(cd "$WORK" && exec "$BUILD/tests/trayitem_view" <"$WORK/in" >"$WORK/out" 2>"$WORK/err") &
VIEW=$!
PIDS+=($VIEW)
exec 7>"$WORK/in"
said() { grep -qx "$1" "$WORK/out"; }

echo maps >&7
wait_for "said 'maps 0'" 10

echo show >&7
wait_for "said 'show 1'" 10
NAME=org.kde.StatusNotifierItem-$VIEW-1
wait_for "grep -qx 'registered $NAME' $WORK/watcher" 10
echo maps >&7
wait_for "grep -Eq '^maps [1-9]' $WORK/out" 10

# The pictures as sent: each pixel's colour tells its place and the size.
wait_for "'$SNI' icons $NAME $WORK/icon- >$WORK/sizes" 10
[ "$(tr '\n' ' ' <"$WORK/sizes")" = "22x22 48x48 " ] || fail "pictures: $(cat "$WORK/sizes")"
for s in 22 48; do
  got=$(convert "$WORK/icon-${s}x${s}.pam" -format '%[pixel:p{3,7}] %[pixel:p{21,21}]' info:)
  want=$(convert -size 1x1 "xc:rgba(15,35,$s,1)" -format '%[pixel:p{0,0}]' info:)
  want2=$(convert -size 1x1 "xc:rgba(105,105,$s,1)" -format '%[pixel:p{0,0}]' info:)
  [ "$got" = "$want $want2" ] || fail "${s}px picture: $got, not $want $want2"
done

busctl --user call "$NAME" /StatusNotifierItem org.kde.StatusNotifierItem Activate ii 5 5
wait_for "said activated" 10
busctl --user call "$NAME" /StatusNotifierItem org.kde.StatusNotifierItem ContextMenu ii 300 12
wait_for "said 'menu 300 12'" 10

"$SNI" layout "$NAME" >"$WORK/layout"
id=$(awk '$3 == "Stets" {print $2}' "$WORK/layout")
grep -q '^1 [0-9]* Stets im _Vordergrund checkmark 0 ' "$WORK/layout" \
  || fail "menu: $(cat "$WORK/layout")"
busctl --user call "$NAME" /MenuBar com.canonical.dbusmenu Event isvu "$id" clicked i 0 0
wait_for "said 'checked 1'" 10
wait_for "'$SNI' layout $NAME | grep -q '^1 $id Stets im _Vordergrund checkmark 1 '" 10

# The panel restarts: the item hears it and registers again.
end_process $WATCHER
wait_for "said 'host 0'" 10
start_sni_watcher
wait_for "grep -qx 'registered $NAME' $WORK/watcher" 10
wait_for "said 'host 1'" 10

echo "notify 1" >&7
wait_for "grep -q '^notify id=1 replaces=0 app=Zorbula icon= timeout=1000 image=16x16 summary=Zorbula body=Wecker 7:00$' $WORK/notes" 10
wait_for "grep -qx 'close 1' $WORK/notes" 10

echo quit >&7
await_exit $VIEW 10
[ ! -s "$WORK/err" ] || fail "stderr: $(cat "$WORK/err")"
echo PASS
