# The save dialog in German and in English at 1x and 2x: every label's and
# button's text, as drawn, ends inside its widget, clear of the widget's
# frame and marks, and a label left of its widget starts inside the dialog
# (savedialog_view measures the texts' ink in the dialog's own drawing).
# Screenshots are kept in $ZORBULA_SHOTS when that is set.
source "$(dirname "$0")/lib.sh"

locale -a | grep -qix "en_US.utf8" || { echo "SKIP: locale en_US.UTF-8 not generated" && exit 77; }
start_x 1600x1200
# The dialog opens in the working folder.
mkdir "$WORK/dl"
cd "$WORK/dl"
view=("$BUILD/tests/savedialog_view" "$BUILD/bin/locale")
in_lang() {
  if [ "$1" = en ]; then echo "env LANGUAGE=en LC_ALL=en_US.UTF-8"; else echo env; fi
}

while IFS='|' read -r lang title texts; do
  for n in 1 2; do
    # shellcheck disable=SC2046
    $(in_lang "$lang") timeout 30 "${view[@]}" "$n" Zorbula-Setup.exe check >"$WORK/check" 2>&1 ||
      fail "$lang ${n}x: $(cat "$WORK/check")"
    IFS=, read -ra want <<<"$texts"
    for t in "${want[@]}"; do
      grep -qxF "fits $t" "$WORK/check" || fail "$lang ${n}x: no fitting '$t' in: $(cat "$WORK/check")"
    done
    grep -q '^saved=0 ' "$WORK/check" || fail "$lang ${n}x: closing the dialog saved: $(cat "$WORK/check")"
    if [ -n "${ZORBULA_SHOTS:-}" ]; then
      # shellcheck disable=SC2046
      $(in_lang "$lang") "${view[@]}" "$n" Zorbula-Setup.exe >/dev/null 2>&1 &
      PIDS+=($!)
      pid=$!
      wait_for "window_named '$title'" 10
      dlg=$(window_named "$title")
      sleep 0.5
      read -r x y w h < <(geometry "$dlg")
      screenshot "$WORK/root.png"
      mkdir -p "$ZORBULA_SHOTS"
      convert "$WORK/root.png" -crop "${w}x$h+$x+$y" +repage "$ZORBULA_SHOTS/save-$lang-${n}x.png"
      xdotool windowactivate --sync "$dlg" key Escape
      await_exit "$pid"
    fi
  done
done <<'CASES'
de|Speichern unter|Anzeigen:,Favoriten,Vorschau,Versteckte Dateien,Dateiname:,OK,Abbrechen
en|Save As|Show:,Favorites,Preview,Hidden Files,File name:,OK,Cancel
CASES
echo PASS
