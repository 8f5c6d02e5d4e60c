#!/usr/bin/env bash
# Every unit test program built with a sanitizer in a tree of its own and run
# there: "thread" (ThreadSanitizer) or "address" (AddressSanitizer with
# UndefinedBehaviorSanitizer and LeakSanitizer). Only the unit tests' targets
# are built, and the tree is kept, so that later runs rebuild only what
# changed.
# The tree is built without full debug information, which makes up most of its
# build time; line tables are enough for the sanitizers' reports.
# Arguments: sanitizer, source folder, build folder, CMake generator.
set -euo pipefail
kind=$1 src=$2 tree=$3 generator=${4:-Ninja}

if [ ! -f "$tree/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$tree" -G "$generator" -DZORBULA_SANITIZE="$kind" \
    -DZORBULA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
fi
cmake --build "$tree" --target unit_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
status=0
for t in "$tree"/tests/*_test; do
  echo "== $(basename "$t")"
  "$t" --gtest_brief=1 || status=1
done
exit $status
