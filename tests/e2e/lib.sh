# Shared set-up for the end-to-end tests: a private Xvfb with openbox, a fresh
# program folder with the built binary, and small helpers to look at windows
# and pixels. Source it with the build folder as first argument.
set -Eeuo pipefail

BUILD=$(cd "${1:?usage: $0 <build dir>}" && pwd)
# The clock speaks the desktop's language, and the tests read its German
# texts, whatever the language of the shell that runs them: a test that wants
# another one sets it for the clock it starts.
export LC_ALL=C.UTF-8
unset LANGUAGE
# A test's clock meets only the compositor the test starts, never the one
# of the session that runs the tests.
unset WAYLAND_DISPLAY
WORK=$(mktemp -d /tmp/zorbula-e2e.XXXXXX)
chmod 755 "$WORK"
PIDS=()

cleanup() {
  local i pid
  # Newest first: fluxbox, asked to end after its X server has gone, never
  # does.
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
  # What has not ended after a while (a program stuck on a grab of the
  # server, a manager deadlocked in its signal handler) is killed, so that a
  # failed test ends instead of waiting for ever.
  for ((i = 0; i < 50; i++)); do
    any_running || break
    sleep 0.1
  done
  for pid in "${PIDS[@]}"; do
    if own_child "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}

# True when a process this shell started is still running.
any_running() {
  local pid
  for pid in "${PIDS[@]}"; do own_child "$pid" && return 0; done
  return 1
}

# True when $1 is a running (not yet ended) child of this shell.
own_child() {
  local ppid
  running "$1" && read -r ppid < <(ps -o ppid= -p "$1") && [ "$ppid" = $$ ]
}

# Ends a process this shell started: asks it to, and kills it when it has
# not ended after $2 seconds (default 5). fluxbox, asked while it waits on
# the X server, deadlocks in its signal handler and stays alive, its windows
# (the one that tells clients which manager runs among them) and at times a
# grab of the server with it.
end_process() {
  local pid=$1 secs=${2:-5} i kept=()
  kill "$pid" 2>/dev/null || true
  for ((i = 0; i < secs * 10; i++)); do
    own_child "$pid" || break
    sleep 0.1
  done
  if own_child "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  wait "$pid" 2>/dev/null || true
  for i in "${PIDS[@]}"; do [ "$i" = "$pid" ] || kept+=("$i"); done
  PIDS=("${kept[@]}")
}
trap cleanup EXIT

# Fails the test, with what the programs said and the windows on screen, as
# a failure under load seldom shows again when rerun.
fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "$WORK"/prog*/stderr "$WORK"/openbox.log; do
    [ -s "$f" ] && { echo "--- ${f#"$WORK"/}" && tail -n 20 "$f"; } >&2
  done
  [ -n "${DISPLAY:-}" ] && { xwininfo -root -children 2>/dev/null | grep -v ' 1x1+' >&2 || true; }
  exit 1
}

# A command that fails outside fail() ends the test through set -e, which
# says nothing; this names the command and where it ran. The trap, inherited
# by subshells for -E, speaks only in the test's own shell: a command
# substitution's failures are its caller's to judge.
on_error() {
  local status=$1 line=$2 cmd=$3
  [ "$BASHPID" = "$$" ] || return 0
  trap - ERR
  fail "'$cmd' exited with $status (line $line in ${FUNCNAME[*]:1})"
}
trap 'on_error $? $LINENO "$BASH_COMMAND"' ERR

# Polls a command until it succeeds; false after about $2 seconds.
wait_for_quiet() {
  local cmd=$1 secs=${2:-10} i
  for ((i = 0; i < secs * 10; i++)); do
    if eval "$cmd" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The same, failing the test when the time runs out.
wait_for() {
  wait_for_quiet "$1" "${2:-10}" || fail "timed out waiting for: $1"
}

# Starts Xvfb on a free display (WIDTHxHEIGHT, default 1024x768) and a
# window manager: $2, else $ZORBULA_WM, else openbox. The server picks the
# display itself (-displayfd), so tests started side by side never race for
# the same number.
start_x() {
  local size=${1:-1024x768} wm=${2:-${ZORBULA_WM:-openbox}}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -ac \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_for "grep -q '^[0-9]' $WORK/display" 10
  export DISPLAY=":$(head -n1 "$WORK/display")"
  # A loaded machine (a sanitizer's build beside the tests) has taken more
  # than five seconds to let the first client in.
  wait_for "xdpyinfo" 30
  start_wm "$wm"
}

# Starts a window manager on $DISPLAY and waits until it manages windows.
# fluxbox, twm and fvwm read their settings from the home folder, here $WORK.
# fvwm, starting its modules beside the other tests, once took more than ten
# seconds.
start_wm() {
  WM=$1
  case "$WM" in
    openbox)
      # openbox runs its start-up command once it manages windows; a window
      # mapped before then may never be managed.
      openbox --startup "touch $WORK/openbox-ready" >"$WORK/wm.log" 2>&1 &
      PIDS+=($!)
      WM_PID=$!
      wait_for "[ -e $WORK/openbox-ready ]" 30
      ;;
    fluxbox | twm | fvwm)
      HOME=$WORK "$WM" >"$WORK/wm.log" 2>&1 &
      PIDS+=($!)
      WM_PID=$!
      wait_for "$BUILD/tests/wmready" 30
      ;;
    *) fail "unknown window manager $WM" ;;
  esac
}

# Starts sway, a Wayland compositor, headless with Xwayland (SIZE, default
# 1024x768) and points DISPLAY at its X server; exits the test with 77
# (skipped) where sway or Xwayland is missing or cannot start. sway refuses
# to run as root: it runs as an unprivileged user then, with a folder of its
# own, and tells its displays. The Wayland display is kept for the tests'
# own clients (sway_pointer), so that the programs tested see only X.
start_sway() {
  SWAY_SIZE=${1:-1024x768}
  command -v sway >/dev/null && command -v Xwayland >/dev/null || {
    echo "sway or Xwayland missing: skipped"
    exit 77
  }
  local runtime=$WORK/sway-run as=()
  mkdir -m 700 "$runtime"
  printf 'xwayland enable\noutput HEADLESS-1 resolution %s\nexec echo $DISPLAY $WAYLAND_DISPLAY >%s\n' \
    "$SWAY_SIZE" "$runtime/displays" >"$WORK/sway.conf"
  if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$runtime"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  "${as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
  PIDS+=($!)
  wait_for_quiet "[ -s $runtime/displays ]" 20 || {
    echo "sway did not start: skipped"
    tail -n 5 "$WORK/sway.log"
    exit 77
  }
  read -r DISPLAY SWAY_WAYLAND <"$runtime/displays"
  export DISPLAY
  # Xwayland lets in the user who runs sway; this shell's user too, then.
  [ ${#as[@]} = 0 ] || "${as[@]}" env DISPLAY="$DISPLAY" xhost "+si:localuser:$(id -un)" >/dev/null
}

# A private session bus for the test, ended with it; exits the test with 77
# (skipped) where dbus-daemon or busctl is missing.
start_session_bus() {
  command -v dbus-daemon >/dev/null && command -v busctl >/dev/null || {
    echo "SKIP: no dbus-daemon or busctl"
    exit 77
  }
  dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$WORK/bus" 2>/dev/null
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$WORK/bus")
  export DBUS_SESSION_BUS_ADDRESS
  PIDS+=("$(sed -n 2p "$WORK/bus")")
}

# tests/e2e/snihost as the panel's watcher on that bus (its arguments after
# "watcher" passed on), its lines in $WORK/watcher; sets WATCHER.
start_sni_watcher() {
  "$BUILD/tests/snihost" watcher "$@" >"$WORK/watcher" 2>&1 &
  WATCHER=$!
  PIDS+=($WATCHER)
  wait_for "grep -qx ready $WORK/watcher" 10
}

# A command run as a client of the sway start_sway started; swaymsg to it;
# a screenshot of its outputs into $1.
on_sway() { XDG_RUNTIME_DIR=$WORK/sway-run WAYLAND_DISPLAY=$SWAY_WAYLAND "$@"; }
ipc() { SWAYSOCK=$(echo "$WORK"/sway-run/sway-ipc.*.sock) swaymsg "$@"; }
shot() { on_sway grim "$1"; }

# The clock's picture, 154 x 69 in the standard layout (times $4, default
# 1), stands at $1,$2 of screenshot $3 when its dark frame's corners are
# there and the red of a cover window (tests/e2e/coverwindow) lies just
# beyond them.
picture_at() {
  local x=$1 y=$2 file=$3 n=${4:-1} w=154 h=69
  [ "$(pixel "$file" $((n * x)) $((n * y)))" != 255,0,0 ] &&
    [ "$(pixel "$file" $((n * (x + w) - 1)) $((n * (y + h) - 1)))" = 64,64,64 ] &&
    [ "$(pixel "$file" $((n * (x + w))) $((n * (y + h))))" = 255,0,0 ] &&
    [ "$(pixel "$file" $((n * x - 1)) $((n * y - 1)))" = 255,0,0 ]
}

# Skips the test (77) where the tests' Wayland client $1 was not built.
need_wayland_helper() {
  [ -x "$BUILD/tests/$1" ] || {
    echo "no Wayland helper $1 (libwayland-dev missing at build time): skipped"
    exit 77
  }
}

# Runs the steps given (see tests/e2e/virtualpointer.cpp) with a pointer
# device of sway's seat: what moves windows there, as XTEST input stays
# inside Xwayland. Skips the test (77) where the helper was not built.
sway_pointer() {
  [ -x "$BUILD/tests/virtualpointer" ] || {
    echo "no Wayland pointer helper (libwayland-dev missing at build time): skipped"
    exit 77
  }
  XDG_RUNTIME_DIR=$WORK/sway-run WAYLAND_DISPLAY=$SWAY_WAYLAND \
    "$BUILD/tests/virtualpointer" "$SWAY_SIZE" "$@"
}

# Ends the window manager start_wm started.
stop_wm() {
  end_process "$WM_PID"
  rm -f "$WORK/openbox-ready"
  wait_for '! "$BUILD/tests/wmready"' 10
}

# A fresh program folder holding the program and its files; prints its path.
make_progdir() {
  local dir="$WORK/prog${1:-}"
  mkdir -p "$dir"
  cp -r "$BUILD/bin/." "$dir/"
  chmod 755 "$dir"
  echo "$dir"
}

# Starts the clock from a program folder, stderr to $dir/stderr; sets CLOCK_PID.
# Any further arguments run before the program (e.g. faketime, setpriv).
start_clock() {
  local dir=$1
  shift
  "$@" "$dir/zorbula" 2>"$dir/stderr" &
  CLOCK_PID=$!
  PIDS+=($CLOCK_PID)
  wait_for "clock_window" 10
}

# xdotool search with these arguments. A window that goes away while
# xdotool walks the tree ends it with an X error, whatever it looks for (a
# manager's start-up banner, a menu closing); the search then runs again, so
# that finding nothing means there is nothing.
find_windows() {
  local i err="$WORK/search.$BASHPID.err"
  for ((i = 0; i < 20; i++)); do
    xdotool search "$@" 2>"$err" && return 0
    grep -q '^X Error' "$err" || return 1
  done
  return 1
}

# The visible clock window of the started clock: its only form window
# without a title.
# A prefix such as faketime may run the clock as its child, so the clock's own
# process is looked for among the started one's children too.
clock_window() {
  local w pid
  for pid in "$CLOCK_PID" $(pgrep -P "$CLOCK_PID" 2>/dev/null); do
    for w in $(find_windows --onlyvisible --pid "$pid" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$w")" = "" ]; then
        echo "$w"
        return 0
      fi
    done
  done
  return 1
}

# A visible window with this title, e.g. a message box.
window_named() {
  find_windows --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep .
}

# Window geometry as "x y width height" on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^ *Width/{w=$2} /^ *Height/{h=$2} END{print x, y, w, h}'
}

# Whether a process runs: it exists and has not ended. An ended child stays
# a zombie until its parent collects it, and kill -0 still succeeds on that.
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Waits up to $2 seconds (default 10) for a process this shell started to
# end and sets EXIT_CODE to its exit status. It must run in the shell that
# started the process (not inside $(...)): only that shell can collect it.
await_exit() {
  local pid=$1 secs=${2:-10} i
  for ((i = 0; i < secs * 10; i++)); do
    if ! running "$pid"; then
      wait "$pid" && EXIT_CODE=0 || EXIT_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  fail "process $pid did not end"
}

screenshot() {
  import -window root "$1"
}

# The colour of one pixel of a PNG as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

expect_pixel() {
  local file=$1 x=$2 y=$3 want=$4 got
  got=$(pixel "$file" "$x" "$y")
  [ "$got" = "$want" ] || fail "pixel ($x,$y) is $got, expected $want${5:+ ($5)}"
}

# Runs a command as an unprivileged user when we are root, so that file modes
# apply; prints the prefix to use.
as_user_prefix() {
  if [ "$(id -u)" = 0 ]; then
    echo "setpriv --reuid=65534 --regid=65534 --clear-groups env DISPLAY=$DISPLAY"
  fi
}

# A menu is open while a top-level window of its height shows: 391 for the
# clock's context menu (the default), 26 for a dialog's what's-this menu.
menu_shown() { xwininfo -root -children | grep -q "x${1:-391}+"; }

# Opens the context menu on window $1 near its top left corner, presses the
# keys given once it shows, and waits until it has gone.
context_menu() {
  local win=$1 x y rest
  shift
  read -r x y rest <<<"$(geometry "$win")"
  xdotool mousemove $((x + 10)) $((y + 8)) click 3
  wait_for menu_shown 5
  xdotool key --delay 50 "$@"
  wait_for '! menu_shown' 5
}

# The root's child that holds window $1 (its manager's frame, or the window
# itself), in decimal.
frame_of() {
  local w=$1 root parent
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  for ((;;)); do
    parent=$(xwininfo -tree -id "$w" | awk '/Parent window id:/{print $4}')
    [ "$((parent))" = "$((root))" ] && break
    w=$parent
  done
  echo $((w))
}

# Whether the frame of window $1 lies above the frame of window $2 in the
# stacking order (xwininfo lists the root's children top first).
stacked_above() {
  local a b id
  a=$(frame_of "$1") b=$(frame_of "$2")
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    [ "$((id))" = "$a" ] && return 0
    [ "$((id))" = "$b" ] && return 1
  done
  return 1
}

# Drags with the left button: presses at the first point, moves through the
# others with a pause at each (the window manager takes the move over
# asynchronously), and releases at the last.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  shift 2
  while [ $# -ge 2 ]; do
    sleep 0.3
    xdotool mousemove "$1" "$2"
    shift 2
  done
  sleep 0.3
  xdotool mouseup 1
}
