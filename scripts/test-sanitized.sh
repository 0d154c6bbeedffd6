#!/usr/bin/env bash
# Runs the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# built (if not yet) in the checking tree build-sanitize/ that the fuzz
# targets share (scripts/sanitize-tree.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/sanitize-tree.sh zanthe_unit_tests

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-sanitize
ctest --output-on-failure -j2 -L unit
