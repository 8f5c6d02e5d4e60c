# AMClock1 through the real host under a faked clock that starts at 07:45:45.
# The faked clock runs at a quarter of real speed, so that each of its seconds
# lasts four real ones and the first look surely falls within 07:45:45 on a
# busy machine; the timer's waits are stretched alike, so the clock still ticks
# four times a faked second. The hands stand at their worked tips, the face's
# grey shows the panel's white, and a few seconds later the second hand has
# moved on.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

# The preload library is set directly, so that $! is the view itself (the
# faketime command would run it as a child).
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
env "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 07:45:45 x0.25" \
  "$BUILD/tests/amclock_view" 2>"$WORK/view.stderr" &
VIEW_PID=$!
PIDS+=($VIEW_PID)
wait_for 'find_windows --onlyvisible --pid $VIEW_PID' 10
w=$(find_windows --onlyvisible --pid $VIEW_PID | head -1)
read -r wx wy ww wh < <(geometry "$w")
[ "$ww $wh" = "51 51" ] || fail "window is ${ww}x${wh}"
# The clock's pixel (x, y) on the screen: window, then panel offset 2, 2.
cx=$((wx + 2)) cy=$((wy + 2))
black=0,0,0 white=255,255,255

# Until the first tick, all hands point at 12.
shot="$WORK/first.png"
wait_for 'screenshot $shot && [ "$(pixel $shot $((cx + 7)) $((cy + 24)))" = $black ]' 5
# The minute and second hands both point left along row 23; the minute hand,
# two pixels wide, shows on its own in row 24.
expect_pixel "$shot" $((cx + 7)) $((cy + 24)) $black "minute hand next to its tip"
expect_pixel "$shot" $((cx + 6)) $((cy + 24)) $white "minute tip (6,23), not drawn"
expect_pixel "$shot" $((cx + 5)) $((cy + 23)) $black "second hand next to its tip"
expect_pixel "$shot" $((cx + 4)) $((cy + 23)) $white "second tip (4,23), not drawn"
expect_pixel "$shot" $((cx + 14)) $((cy + 29)) $black "hour hand next to its tip"
expect_pixel "$shot" $((cx + 13)) $((cy + 30)) $white "hour tip (13,30), not drawn"
expect_pixel "$shot" $((cx + 23)) $((cy + 1)) $black "12 o'clock mark"
expect_pixel "$shot" $((cx + 30)) $((cy + 12)) $white "grey face shows the panel"

sleep 6
shot="$WORK/later.png"
screenshot "$shot"
expect_pixel "$shot" $((cx + 5)) $((cy + 23)) $white "second hand still at 45"
expect_pixel "$shot" $((cx + 7)) $((cy + 24)) $black "minute hand"
running $VIEW_PID || fail "the view ended: $(cat "$WORK/view.stderr")"
echo "amclock test passed"
