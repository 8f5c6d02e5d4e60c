# On a screen of 320 x 240 the clock window (616 x 276 at 4x) shows at the
# largest scale at which it fits: 2x, in the top-right corner, wholly on the
# screen, whether the scale is stored or comes from the desktop's Xft.dpi
# while the clock runs.
source "$(dirname "$0")/lib.sh"
start_x 320x240

dpi() { echo "Xft.dpi: $1" | xrdb -load -; }
place_is() { [ "$(geometry "$1")" = "$2" ]; }

dir=$(make_progdir)
printf '[Clock]\nScale=4\n' >"$dir/Zorbula.ini"
start_clock "$dir"
clock=$(clock_window)
wait_for "place_is $clock '12 0 308 138'" 10
screenshot "$WORK/small.png"
end_process "$CLOCK_PID"

printf '[Clock]\n' >"$dir/Zorbula.ini"
dpi 96
start_clock "$dir"
clock=$(clock_window)
wait_for "place_is $clock '166 0 154 69'" 10
dpi 384
wait_for "place_is $clock '12 0 308 138'" 10
dpi 96
wait_for "place_is $clock '166 0 154 69'" 10
end_process "$CLOCK_PID"
echo PASS
