#!/usr/bin/env bash
# Fails when a catalog in po/ does not compile cleanly (msgfmt --check), when
# a text marked for translation in the code has no finished entry in it
# (missing, empty or fuzzy), or when a German text with an umlaut or ß in the
# code is not marked for translation at all.
# Arguments: source folder, folder for the template it writes.
set -euo pipefail
src=$1 out=$2
mkdir -p "$out"
cd "$src"
mapfile -t files < <(git ls-files app clock components dialogs forms platform alarm update resources \
  | grep -E '\.(cpp|h)$' 2>/dev/null ||
  find app clock components dialogs forms platform alarm update resources -name '*.cpp' -o -name '*.h')
extract() {
  xgettext --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file \
    --package-name=Zorbula "$@" "${files[@]}"
}
extract --keyword=Tr --keyword=TrNoop -o "$out/zorbula.pot"
# Every text of the code, to find German ones left unmarked (the warnings of
# this run are about texts that are no messages at all).
extract --extract-all -o "$out/all-texts.pot" 2>/dev/null
status=0
german=$out/german-texts.pot
msggrep --msgid -E -e '[äöüÄÖÜß]' -o "$german" "$out/all-texts.pot"
if [ -s "$german" ] && ! report=$(msgcmp --use-untranslated "$out/zorbula.pot" "$german" 2>&1); then
  grep -v 'this message is not used' <<<"$report" >&2 || true
  echo "German texts above are not marked for translation (Tr or TrNoop)" >&2
  status=1
fi
for po in po/*.po; do
  msgfmt --check --check-accelerators=\& -o /dev/null "$po" || status=1
  msgcmp "$po" "$out/zorbula.pot" || status=1
done
exit $status
