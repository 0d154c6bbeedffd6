#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ and
# runs each for a bounded time from its seed corpus.
#   scripts/fuzz.sh            every target for ZANTHE_FUZZ_SECONDS (default 20) seconds
#   scripts/fuzz.sh NAME ARGS  only builds NAME and runs it by hand with libFuzzer's ARGS,
#                              e.g. scripts/fuzz.sh fuzz_pattern -runs=1000000
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${ZANTHE_FUZZ_SECONDS:-20}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DZANTHE_FUZZ=ON -DZANTHE_FUZZ_SECONDS="$seconds" >/dev/null

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LC_ALL=C.UTF-8

if [ $# -gt 0 ]; then
  name=$1
  shift
  ninja -C build-fuzz -j2 "$name"
  work=build-fuzz/tests/fuzz/corpus/$name
  mkdir -p "$work"
  extra=()
  if [ "$name" = fuzz_document ]; then
    extra=(build-fuzz/tests/fuzz/seeds/fuzz_document)
  fi
  exec "build-fuzz/bin/$name" -artifact_prefix="build-fuzz/tests/fuzz/artifacts/$name-" \
    "$@" "$work" "$root/tests/fuzz/corpus/$name" "${extra[@]}"
fi

targets=()
for source in tests/fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
ninja -C build-fuzz -j2 "${targets[@]}"
cd build-fuzz
ctest --output-on-failure -j2 -L fuzz
