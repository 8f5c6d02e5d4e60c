# The clock in the Taskbar layout as a tray item of a panel on the session
# bus (snihost standing for the panel's watcher and a notification server,
# on a private bus), where no X11 tray takes it: it registers, its 22 and
# 48 px pictures are what the clock shows docked in X11 tray slots of those
# sizes, a click opens the alarm dialog, the menu's stay-on-top item changes
# the check mark and the settings, a restarted panel takes it again, and the
# ringing alarm comes as a notification too; in the Standard and Mini layouts
# the bus library is never loaded. Skipped where the bus classes
# or the bus tools are missing.
source "$(dirname "$0")/lib.sh"
[ -x "$BUILD/tests/snihost" ] || {
  echo "SKIP: built without sd-bus"
  exit 77
}
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
start_x 640x480
SNI=$BUILD/tests/snihost

# What the clock shows docked in X11 tray slots of 22 and 48 px, at the
# faked minute the item's pictures will show too.
fake_at="FAKETIME=@2026-01-01 20:50:45"
dir=$(make_progdir)
for s in 22 48; do
  "$BUILD/tests/faketray" embed "$s" "$s" </dev/null >"$WORK/tray.out" &
  TRAY=$!
  PIDS+=($TRAY)
  wait_for 'grep -q ready $WORK/tray.out' 5
  printf '[Clock]\nStyle=Taskbar\nDisplay=LCD\n' >"$dir/Zorbula.ini"
  start_clock "$dir" env "LD_PRELOAD=${fakelib[0]}" "$fake_at"
  wait_for 'w=$(clock_window) && read -r ax ay aw ah <<<"$(geometry "$w")" && [ "${aw}x$ah" = "${s}x$s" ]' 10
  sleep 0.5
  screenshot "$WORK/root.png"
  convert "$WORK/root.png" -crop "${s}x$s+$ax+$ay" +repage "$WORK/slot$s.png"
  end_process "$CLOCK_PID"
  end_process "$TRAY"
done

start_session_bus
start_sni_watcher
"$SNI" notifications >"$WORK/notes" 2>&1 &
PIDS+=($!)
wait_for "grep -qx ready $WORK/notes" 10

# In the Standard and Mini layouts the bus library stays unloaded.
for style in Standard Mini; do
  printf '[Clock]\nStyle=%s\n' "$style" >"$dir/Zorbula.ini"
  start_clock "$dir"
  sleep 1
  ! grep -q libsystemd "/proc/$CLOCK_PID/maps" || fail "the $style layout mapped libsystemd"
  end_process "$CLOCK_PID"
done
echo "Standard and Mini map no libsystemd"

# No X11 tray now: the item. The alarm rings at 20:51, some 15 s on.
printf '[Clock]\nStyle=Taskbar\nDisplay=LCD\nStatus=top\n[Wecker]\nStunde=20\nMinute=51\nAktiv=1\n' \
  >"$dir/Zorbula.ini"
env "LD_PRELOAD=${fakelib[0]}" "$fake_at" "$dir/zorbula" 2>"$dir/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
NAME=org.kde.StatusNotifierItem-$CLOCK_PID-1
wait_for "grep -qx 'registered $NAME' $WORK/watcher" 10
[ -z "$(find_windows --onlyvisible --pid "$CLOCK_PID" 2>/dev/null)" ] ||
  fail "the clock shows a window beside its tray item"
grep -q "Taskleiste" "$dir/stderr" && fail "the no-tray notice came: $(cat "$dir/stderr")"
echo "registered as a tray item, no window of its own"

wait_for "'$SNI' icons $NAME $WORK/icon- >$WORK/sizes" 10
for s in 22 48; do
  grep -qx "${s}x$s" "$WORK/sizes" || fail "no ${s}px picture: $(tr '\n' ' ' <"$WORK/sizes")"
  convert "$WORK/icon-${s}x$s.pam" -alpha off "$WORK/icon$s.png"
  diff=$(compare -metric AE "$WORK/icon$s.png" "$WORK/slot$s.png" null: 2>&1) || true
  [ "$diff" = 0 ] || fail "the ${s}px picture differs from the ${s}px tray slot in $diff pixels"
done
echo "22 and 48 px pictures equal to the tray slots"

# A click opens the alarm dialog, as a double click on the clock does.
busctl --user call "$NAME" /StatusNotifierItem org.kde.StatusNotifierItem Activate ii 5 5
wait_for 'window_named "Weckzeit: 20:51"' 10
dlg=$(window_named "Weckzeit: 20:51")
xdotool windowactivate --sync "$dlg" 2>/dev/null || true
xdotool key Escape
wait_for '! window_named "Weckzeit: 20:51"' 10
echo "a click opened the alarm dialog"

# The menu's stay-on-top item: its check mark and the settings change.
item_line() { "$SNI" layout "$NAME" | grep "Vordergrund"; }
wait_for item_line 10
# depth, id, the label (with blanks), toggle type and state, enabled, visible
toggle() { item_line | awk '{print $(NF - 3), $(NF - 2)}'; }
id=$(item_line | awk '{print $2}')
[ "$(toggle)" = "checkmark 1" ] || fail "stay-on-top item: $(item_line)"
busctl --user call "$NAME" /MenuBar com.canonical.dbusmenu Event isvu "$id" clicked s "" 0
wait_for 'grep -qx Status=Back "$dir/Zorbula.ini"' 10
wait_for '[ "$(toggle)" = "checkmark 0" ]' 10
echo "the menu's stay-on-top item switched off, stored: $(item_line)"

# A panel that restarts takes the item again.
end_process "$WATCHER"
start_sni_watcher
wait_for "grep -qx 'registered $NAME' $WORK/watcher" 10
echo "registered again after the panel restarted"

# The ringing alarm comes on screen too.
wait_for "grep -q '^notify .*app=Zorbula .*summary=Zorbula body=.*20:51' $WORK/notes" 60
running "$CLOCK_PID" || fail "the clock ended"
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE"
echo "the alarm came as a notification: $(grep '^notify' "$WORK/notes" | head -1)"
