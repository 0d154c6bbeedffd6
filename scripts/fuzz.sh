#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (if not yet) in the clang
# checking tree build-sanitize/ (scripts/sanitize-tree.sh) and runs each for a
# bounded time from its seed corpus.
#   scripts/fuzz.sh            every target for ZANTHE_FUZZ_SECONDS (default 20) seconds
#   scripts/fuzz.sh NAME ARGS  only builds NAME and runs it by hand with libFuzzer's ARGS,
#                              e.g. scripts/fuzz.sh fuzz_pattern -runs=1000000
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tree=build-sanitize

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LC_ALL=C.UTF-8

if [ $# -gt 0 ]; then
  name=$1
  shift
  ./scripts/sanitize-tree.sh "$name"
  work=$tree/tests/fuzz/corpus/$name
  mkdir -p "$work"
  extra=()
  if [ "$name" = fuzz_document ]; then
    extra=("$tree/tests/fuzz/seeds/fuzz_document")
  fi
  exec "$tree/bin/$name" -artifact_prefix="$tree/tests/fuzz/artifacts/$name-" \
    "$@" "$work" "$root/tests/fuzz/corpus/$name" "${extra[@]}"
fi

./scripts/sanitize-tree.sh zanthe_fuzz_targets
cd "$tree"
ctest --output-on-failure -j2 -L fuzz
