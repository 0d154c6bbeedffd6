#!/usr/bin/env bash
# Configures (once) and builds the checking tree build-sanitize/: clang with
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzer's coverage
# (ZANTHE_FUZZ). The logic libraries are built there once for both the unit
# tests (scripts/test-sanitized.sh) and the fuzz targets (scripts/fuzz.sh);
# the window parts are left unbuilt, as neither links them.
#   scripts/sanitize-tree.sh            the unit tests and the fuzz targets
#   scripts/sanitize-tree.sh TARGET...  only those
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build-sanitize
seconds=${ZANTHE_FUZZ_SECONDS:-20}
# A unity build: each library's sources compiled as a few sources that
# include them, which reads Qt's headers once for many of them.
if [ ! -f "$tree/build.ninja" ] ||
  ! grep -qx "ZANTHE_FUZZ_SECONDS:STRING=$seconds" "$tree/CMakeCache.txt" ||
  ! grep -qx "CMAKE_UNITY_BUILD:BOOL=ON" "$tree/CMakeCache.txt"; then
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZANTHE_FUZZ=ON -DZANTHE_FUZZ_SECONDS:STRING="$seconds" \
    -DCMAKE_UNITY_BUILD:BOOL=ON >/dev/null
fi
if [ $# -eq 0 ]; then
  set -- zanthe_unit_tests zanthe_fuzz_targets
fi
ninja -C "$tree" -j2 "$@"
