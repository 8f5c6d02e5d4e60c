#!/usr/bin/env bash
# The tests that run real worker threads, built with ThreadSanitizer in a tree
# of their own and run there. Only their targets are built, and the tree is
# kept, so that later runs rebuild only what changed.
# Arguments: source folder, TSan build folder, CMake generator.
set -euo pipefail
src=$1 tree=$2 generator=${3:-Ninja}
tests=(TThrdTimer_test TAMClock_test)

if [ ! -f "$tree/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$tree" -G "$generator" -DZORBULA_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$tree" --target "${tests[@]}"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for t in "${tests[@]}"; do
  "$tree/tests/$t" --gtest_brief=1
done
