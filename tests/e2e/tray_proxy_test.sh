# Whether the system tray is KDE's proxy, which copies docked windows'
# pixels into tray items: told by its selection window's WM_CLASS, or by
# the name of the program its _NET_WM_PID names.
source "$(dirname "$0")/lib.sh"
start_x 320x240

check() {
  local want=$1 got
  shift
  got=$("$@") || fail "the tray owner's check failed: $*"
  [ "$got" = "$want" ] || fail "$*: $got, expected $want"
}
check other "$BUILD/tests/trayowner"
check other "$BUILD/tests/trayowner" tint2
check proxy "$BUILD/tests/trayowner" xembedsniproxy
check other "$BUILD/tests/trayowner" -
ln -s "$BUILD/tests/trayowner" "$WORK/xembedsniproxy"
check proxy "$WORK/xembedsniproxy" -
echo PASS
