#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes
# of it, and names the files.
# Arguments: clang-format program, source folder.
set -euo pipefail
clang_format=$1 src=$2
cd "$src"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null ||
  find app bench clock components dialogs forms platform resources tests tools -name '*.cpp' -o -name '*.h')
"$clang_format" --dry-run --Werror "${files[@]}"
