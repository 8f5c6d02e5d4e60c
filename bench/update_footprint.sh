#!/usr/bin/env bash
# Resident memory of an idle Zorbula beside `xclock -update 1`, then of the
# same clock after an online update has run against the loopback test
# server (the server's version is not newer, so the update ends with a
# message), and whether libcurl and libsodium are mapped at each point.
# Usage: bench/update_footprint.sh <build dir>
# Needs the e2e packages and x11-apps (xclock).
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x

docs=$WORK/docs
mkdir -p "$docs"
printf '[Zorbula]\nversion=2.0\nfile1=setup.exe\n' >"$docs/versions.nf"
python3 "$(dirname "$0")/../tests/e2e/update_server.py" "$docs" "$WORK/port" &
PIDS+=($!)
wait_for "[ -s $WORK/port ]" 10

rss_kb() { awk '/VmRSS/{print $2}' "/proc/$1/status"; }
libs() { { grep -oE 'lib(curl|sodium)[^/]*\.so[.0-9]*' "/proc/$1/maps" || true; } | sort -u | tr '\n' ' '; }
# Answers the message box that is up with its first button.
answer() {
  wait_for 'window_named Zorbula' 15
  xdotool windowactivate --sync "$(window_named Zorbula)" key Return
  wait_for '! window_named Zorbula' 5
}

dir=$(make_progdir)
http_proxy=http://127.0.0.1:$(cat "$WORK/port") start_clock "$dir"
xclock -update 1 &
PIDS+=($!)
xpid=$!
sleep 3
idle=$(rss_kb "$CLOCK_PID") idle_libs=$(libs "$CLOCK_PID")

w=$(clock_window)
xdotool mousemove --window "$w" 70 30 click 3
for ((i = 0; i < 20; i++)); do
  xdotool key p
  wait_for_quiet 'window_named Zorbula' 1 && break
done
answer
answer
sleep 2
after=$(rss_kb "$CLOCK_PID") after_libs=$(libs "$CLOCK_PID")
xr=$(rss_kb "$xpid")

printf '%-28s %10s %8s  %s\n' "" "RSS (kB)" "/xclock" "libraries mapped"
printf '%-28s %10d %8.2f  %s\n' "zorbula idle" "$idle" "$(echo "$idle / $xr" | bc -l)" "${idle_libs:-none}"
printf '%-28s %10d %8.2f  %s\n' "zorbula after an update" "$after" "$(echo "$after / $xr" | bc -l)" "${after_libs:-none}"
printf '%-28s %10d %8.2f\n' "xclock -update 1" "$xr" 1
