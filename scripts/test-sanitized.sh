#!/usr/bin/env bash
# Builds the logic libraries and the unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the unit tests there.
# The window parts are left unbuilt: the unit tests do not link them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTHE_SANITIZE=ON >/dev/null
targets=(zanthe_data)
for source in tests/unit/tst_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
ninja -C build-asan -j2 "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-asan
ctest --output-on-failure -j2 -L unit
