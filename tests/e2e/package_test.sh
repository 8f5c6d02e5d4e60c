# The Debian package: cpack builds it and lintian finds no error in it; it
# installs; the installed clock, run by an unprivileged user with a fresh home
# folder, starts, keeps its settings in that user's folder, shows the help
# from its data folder and maps no library an idle clock does not need;
# removing the package leaves nothing of it behind but the user's settings.
# Installing needs root: without it the test is skipped.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' zorbula 2>/dev/null | grep -q 'ok installed'; then
  echo "SKIP: a zorbula package is installed already; left alone"
  exit 77
fi

# Installs and removes through apt, which waits for dpkg's lock while another
# package tool holds it; dpkg itself would fail at once.
apt() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -q \
    --no-install-recommends "$@"
}

installed=""
purge() {
  if [ -n "$installed" ]; then apt purge zorbula >/dev/null 2>&1 || true; fi
  cleanup
}
trap purge EXIT

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack: $(tail -5 "$WORK/cpack.log")"
deb=$(ls "$WORK"/pkg/zorbula_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# Linked libraries are computed; the font library, loaded by the program at
# the first text, is named.
grep -q 'libx11-6' <<<"$depends" && grep -q 'libxft2' <<<"$depends" ||
  fail "library dependencies missing: $depends"
lintian --tag-display-limit 0 "$deb" >"$WORK/lintian.log" 2>&1 || true
if grep -q '^E:' "$WORK/lintian.log"; then fail "lintian: $(grep '^E:' "$WORK/lintian.log")"; fi

# Another package tool holds dpkg's lock for a few seconds as the install
# begins: the install waits for it.
python3 -c 'import fcntl, sys, time
f = open("/var/lib/dpkg/lock-frontend", "w")
fcntl.lockf(f, fcntl.LOCK_EX)
print("locked", flush=True)
time.sleep(3)' >"$WORK/lock.log" &
PIDS+=($!)
wait_for "grep -q locked $WORK/lock.log" 10
installed=yes
apt install "$deb" >"$WORK/dpkg.log" 2>&1 || fail "install: $(tail -5 "$WORK/dpkg.log")"
ours=$(dpkg -L zorbula)
for f in /usr/bin/zorbula /usr/share/zorbula/Zorbul.html /usr/share/zorbula/Zorbul.en.html \
  /usr/share/locale/en/LC_MESSAGES/zorbula.mo /usr/share/man/de/man1/zorbula.1.gz \
  /usr/share/zorbula/Zorbula.wav \
  /usr/share/zorbula/zorbula-autostart.desktop /usr/share/applications/zorbula.desktop \
  /usr/share/icons/hicolor/48x48/apps/zorbula.png /usr/share/man/man1/zorbula.1.gz \
  /usr/share/metainfo/org.example.Zorbula.metainfo.xml /usr/share/doc/zorbula/copyright; do
  [ -f "$f" ] || fail "$f not installed"
done
[ ! -e /etc/xdg/autostart/zorbula.desktop ] || fail "autostart enabled for everyone"

start_x
home="$WORK/home"
mkdir -p "$home"
chown 65534:65534 "$home"
setpriv --reuid=65534 --regid=65534 --clear-groups \
  env -u XDG_CONFIG_HOME HOME="$home" DISPLAY="$DISPLAY" /usr/bin/zorbula 2>"$WORK/stderr" &
CLOCK_PID=$!
PIDS+=($CLOCK_PID)
wait_for clock_window 15
w=$(clock_window)
ini="$home/.config/zorbula/Zorbula.ini"
wait_for "grep -qx 'Style=Standard' $ini" 5
[ "$(stat -c %u "$home/.config/zorbula")" = 65534 ] || fail "settings folder not the user's"
[ ! -e /usr/bin/Zorbula.ini ] || fail "settings written beside the installed program"

# An idle clock maps neither the sound, the update's nor the font libraries;
# the help, which draws text, loads the fonts.
idle_libs='libcanberra|libcurl|libsodium|libXft|libfontconfig|libfreetype'
if grep -E "$idle_libs" "/proc/$CLOCK_PID/maps" >/dev/null; then
  fail "idle clock maps: $(grep -oE "[^/]*($idle_libs)[^ ]*" "/proc/$CLOCK_PID/maps" | sort -u)"
fi

xdotool windowactivate --sync "$w"
xdotool key F1
wait_for 'window_named "Zorbula - Hilfe"' 10
grep -q libXft "/proc/$CLOCK_PID/maps" || fail "help shown without the font library"
xdotool windowactivate --sync "$w"
xdotool key alt+F4
await_exit $CLOCK_PID
[ "$EXIT_CODE" = 0 ] || fail "clock exited with $EXIT_CODE"
grep -q '^UhrposX=' "$ini" || fail "place not saved: $(cat "$ini")"
[ ! -s "$WORK/stderr" ] || fail "clock wrote to stderr: $(cat "$WORK/stderr")"

# In an English locale the installed clock takes its catalog from
# /usr/share/locale and shows the English help.
if locale -a | grep -qix en_US.utf8; then
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -u XDG_CONFIG_HOME -u LC_ALL LANG=en_US.UTF-8 HOME="$home" DISPLAY="$DISPLAY" \
    /usr/bin/zorbula 2>"$WORK/stderr" &
  CLOCK_PID=$!
  PIDS+=($CLOCK_PID)
  wait_for clock_window 15
  w=$(clock_window)
  xdotool windowactivate --sync "$w"
  xdotool key F1
  wait_for 'window_named "Zorbula - Help"' 10
  xdotool windowactivate --sync "$w"
  xdotool key alt+F4
  await_exit $CLOCK_PID
  [ ! -s "$WORK/stderr" ] || fail "English clock wrote to stderr: $(cat "$WORK/stderr")"
fi

apt purge zorbula >"$WORK/dpkg.log" 2>&1 || fail "purge: $(tail -5 "$WORK/dpkg.log")"
installed=""
left=""
while read -r f; do
  if [ -e "$f" ] && [ ! -d "$f" ]; then left="$left $f"; fi
done <<<"$ours"
[ -z "$left" ] || fail "left behind:$left"
for d in /usr/share/zorbula /usr/share/doc/zorbula; do [ ! -e "$d" ] || fail "$d left behind"; done
[ -f "$ini" ] || fail "the user's settings went with the package"
echo "PASS"
