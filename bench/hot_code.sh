#!/usr/bin/env bash
# Writes cmake/hot-code.txt: the functions of the program that an idle clock
# runs once a second (the UI thread's, then any of the timer's worker), as the
# linker names them. The build lays these out side by side at the start of
# the code, so that a tick touches a few pages of it rather than dozens:
# on virtual machines that shadow the guest's page tables, every page a
# wake-up touches costs microseconds.
# Usage: bench/hot_code.sh <build dir>   (needs valgrind and the e2e packages)
# Rerun it when the tick's code paths change; names that no longer exist
# are skipped by the linker, so a stale list costs speed, never the build.
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x
out="$(dirname "$0")/../cmake/hot-code.txt"

# Runs the clock under callgrind with the analog face off or on, and dumps
# one file per thread for the ticks of 10 seconds after it has settled.
profile() {
  local dir pid
  dir=$(make_progdir "hot$1")
  printf '[Clock]\nAnalog=%s\nStyle=Standard\n' "$1" >"$dir/Zorbula.ini"
  valgrind --tool=callgrind --demangle=no --separate-threads=yes \
    --callgrind-out-file="$WORK/hot$1.out" "$dir/zorbula" 2>/dev/null &
  pid=$!
  PIDS+=($pid)
  sleep 12
  callgrind_control -z "$pid" >/dev/null
  sleep 10
  callgrind_control -d "$pid" >/dev/null
  sleep 1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Both windows of ticks fall within one minute, so that the work a new
# minute brings (the date, the alarm's settings) stays out of the list.
while [ "$(date +%S)" != 02 ]; do sleep 0.5; done
profile 1
profile 0
# The dumps after zeroing are the files with ".1-"; thread 1 is the UI
# thread, which runs the ticks, thread 2 the worker, which sleeps while the
# event loop keeps its waits.
# A function is listed once, in the order first seen; callgrind marks
# recursion with a quote and a depth, which is no part of the name.
{
  echo "# Functions of an idle clock's tick, UI thread first; made by bench/hot_code.sh."
  python3 - "$WORK"/hot1.out.1-01 "$WORK"/hot0.out.1-01 "$WORK"/hot1.out.1-02 "$WORK"/hot0.out.1-02 <<'PY'
import re, sys
seen = []
for path in sys.argv[1:]:
    objects, functions, ours = {}, {}, False
    for line in open(path):
        m = re.match(r"(c?)(ob|fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        table = objects if m[2] == "ob" else functions
        if m[4]:
            table[m[3]] = m[4]
        if m[1]:
            continue
        if m[2] == "ob":
            ours = objects.get(m[3], "").endswith("/zorbula")
        elif ours:
            name = re.sub(r"'\d+$", "", functions.get(m[3], ""))
            if name and name not in seen:
                seen.append(name)
print("\n".join(seen))
PY
} >"$WORK/hot-code.txt"
[ "$(grep -vc '^#' "$WORK/hot-code.txt")" -gt 10 ] || fail "too few functions found"
cp "$WORK/hot-code.txt" "$out"
echo "wrote $out: $(grep -vc '^#' "$out") functions"
