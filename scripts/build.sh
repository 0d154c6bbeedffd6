#!/usr/bin/env bash
# Configures (once) and builds everything into build/, or only the targets
# named on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C build -j2 "$@"
