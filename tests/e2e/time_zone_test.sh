# The clock follows the system's time zone when it changes while the clock
# runs, as timedatectl or a desktop's automatic zone changes it: at a faked
# 20:05 UTC on 5 March 2024 the zone link is turned to Tokyo, and the time and
# the date show 05 o'clock on the 6th at once; the alarm, set for 05:06, rings
# at Tokyo's 05:06, though a FIFO has taken the zone file's place meanwhile
# (its open would wait for a writer for ever): the clock keeps the zone in use
# and goes on. It follows a zone file written twice within one second, and a
# zone file rewritten in place or replaced where the link leads, as a tzdata
# upgrade does. The clock runs in a mount namespace of its own, over a copy of
# /etc whose link the test changes from outside, so the machine's own zone is
# never touched.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" != 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
  echo "SKIP: a private /etc needs root and mount namespaces"
  exit 77
fi
zones=/usr/share/zoneinfo
[ -e "$zones/Etc/UTC" ] && [ -e "$zones/Asia/Tokyo" ] || fail "the tzdata zones are missing"
fakelib=(/usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "${fakelib[0]}" ] || fail "libfaketime is not installed"
start_x 1024x768

sheets="$WORK/sheets"
mkdir -p "$sheets"
"$BUILD/tools/export_glyphs" "$sheets" || fail "export_glyphs failed"

etc="$WORK/etc"
cp -a /etc "$etc"
ln -sfn "$zones/Etc/UTC" "$etc/localtime"

dir=$(make_progdir)
printf '[Wecker]\nStunde=05\nMinute=06\nAktiv=1\nAktivMode=1\n' >"$dir/Zorbula.ini"
# The copy goes over /etc for the clock alone. Without a sound device the
# alarm is heard nowhere; the settings file tells that it rang.
start_clock "$dir" unshare --mount --propagation private \
  sh -c 'mount --bind "$1" /etc && shift && exec "$@"' sh "$etc" \
  env -u TZ "LD_PRELOAD=${fakelib[0]}" "FAKETIME=@2024-03-05 20:05:30" \
  FAKETIME_DONT_FAKE_MONOTONIC=1 CANBERRA_DRIVER=alsa PULSE_SERVER=unix:/nonexistent
read -r X0 Y0 _ _ <<<"$(geometry "$(clock_window)")"

# Whether the cell at x y (window coordinates, frame included) of size w h
# shows glyph n of the plain LCD style's sheet, or "-" its panel colour only.
cell_is() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 sheet=$6 n=$7 gw ae
  convert "$shot" -crop "${w}x${h}+$((X0 + x))+$((Y0 + y))" +repage "$WORK/got.png"
  if [ "$n" = - ]; then
    convert -size "${w}x${h}" "xc:rgb(100,145,102)" "$WORK/want.png"
  else
    [ "$sheet" = large ] && gw=16 || gw=5
    convert "$sheets/$sheet.png" -crop "${w}x${h}+$((gw * (30 + n)))+0" +repage "$WORK/want.png"
  fi
  ae=$(compare -metric AE "$WORK/got.png" "$WORK/want.png" null: 2>&1) || true
  [ "$ae" = 0 ]
}
# Whether the hour shows digits $1 $2 and the day $3 $4 ("-" for a blank).
shows() {
  screenshot "$WORK/shot.png" &&
    cell_is "$WORK/shot.png" 29 15 16 26 large "$1" &&
    cell_is "$WORK/shot.png" 45 15 16 26 large "$2" &&
    cell_is "$WORK/shot.png" 83 46 5 9 small "$3" &&
    cell_is "$WORK/shot.png" 89 46 5 9 small "$4"
}

# The clock starts half a minute before 20:06, so that a time or date kept
# from before the change would still show when the wait below ends.
wait_for "shows 2 0 - 5" 10
ln -sfn "$zones/Asia/Tokyo" "$etc/localtime"
wait_for "shows - 5 - 6" 5

# A FIFO renamed over the link: the alarm's ringing at Tokyo's 05:06 tells
# that the clock still ticks in the zone it had.
mkfifo "$etc/localtime.fifo"
mv -f "$etc/localtime.fifo" "$etc/localtime"
wait_for "grep -q '^AktivMode=0' '$dir/Zorbula.ini'" 40
grep -q '^Aktiv=0' "$dir/Zorbula.ini" || fail "Aktiv not switched off: $(cat "$dir/Zorbula.ini")"
shows - 5 - 6 || fail "the zone in use was not kept while a FIFO stood in the zone file's place"
# A regular file in its place again is followed.
cp --remove-destination "$zones/Europe/Berlin" "$etc/localtime"
wait_for "shows 2 1 - 5" 5

# Two copies within one second: a new file, then the same file written
# again, as "cp --remove-destination" and a plain cp make them. touch pins
# the second, and the clock is stopped while a copy is made, so that it reads
# each copy once and the second with the inode and whole second of the
# first, whatever the machine's load.
# Copies zone $1 to the zone file, with cp's further options $2...
copy_zone() {
  kill -STOP "$CLOCK_PID"
  cp "${@:2}" "$zones/$1" "$etc/localtime"
  touch -d @1700000000 "$etc/localtime"
  kill -CONT "$CLOCK_PID"
}
copy_zone Asia/Tokyo --remove-destination
wait_for "shows - 5 - 6" 5
copy_zone Europe/Berlin
wait_for "shows 2 1 - 5" 5

# The link leads to a zone file of the test's own, which is rewritten in
# place, then replaced by a rename, as a tzdata upgrade does either.
mkdir -p "$WORK/zoneinfo"
cp "$zones/Etc/UTC" "$WORK/zoneinfo/Here"
ln -sfn "$WORK/zoneinfo/Here" "$etc/localtime"
wait_for "shows 2 0 - 5" 5
cp "$zones/Asia/Tokyo" "$WORK/zoneinfo/Here"
wait_for "shows - 5 - 6" 5
cp "$zones/Europe/Berlin" "$WORK/zoneinfo/Here.dpkg-new"
mv -f "$WORK/zoneinfo/Here.dpkg-new" "$WORK/zoneinfo/Here"
wait_for "shows 2 1 - 5" 5

# With a FIFO in the zone file's place again, the clock still ends cleanly
# when asked to.
rm "$etc/localtime"
mkfifo "$etc/localtime"
kill -TERM "$CLOCK_PID"
await_exit "$CLOCK_PID"
[ "$EXIT_CODE" = 0 ] || fail "the clock ended with $EXIT_CODE"
[ -s "$dir/stderr" ] && fail "the clock wrote to stderr: $(cat "$dir/stderr")"
echo PASS
