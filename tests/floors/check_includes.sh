#!/usr/bin/env bash
# Fails on any include that could reach past a floor's view of the tree: a
# name that holds ".." or starts with "/", quoted or angled. A floor's view
# holds only the folders it may see, but a quoted name is looked up beside the
# including file first, and ".." walks out of a view's folders into the whole
# source tree, so only plain names below a view are safe. Names the lines.
# Arguments: source folder, and a build folder inside it to leave out.
set -euo pipefail
src=$(cd "$1" && pwd) build=${2:-}
cd "$src"
pattern='\.(cpp|cc|cxx|c|h|hh|hpp|hxx|inc|ipp)$'
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files and new ones not yet added, but not what .gitignore leaves
  # out (the build folders).
  mapfile -t files < <(git ls-files --cached --others --exclude-standard | grep -E "$pattern" |
    while read -r f; do [[ -f $f ]] && printf '%s\n' "$f"; done)
else
  prune=(-name .git)
  [[ -n $build && $build != "$src" && $build == "$src"/* ]] && prune+=(-o -path "./${build#"$src"/}")
  mapfile -t files < <(find . \( "${prune[@]}" \) -prune -o -type f -print | grep -E "$pattern")
fi
if found=$(grep -nHE '^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*[<"](/|[^>"]*\.\.)' \
  "${files[@]}"); then
  printf '%s\n' "$found" >&2
  echo "These includes reach past the floors: name headers from the top of the tree." >&2
  exit 1
fi
