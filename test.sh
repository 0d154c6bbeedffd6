#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on a private virtual
# display; then the unit tests once more under the address and
# undefined-behaviour sanitizers, each fuzz target for a short while, and
# the Debian package installed into a clean Debian root.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
# The report view's web engine cannot keep its sandbox when run as root (as CI
# does); a normal user keeps it.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
(
  cd build
  # Unit tests in parallel; window tests one at a time, since they share the
  # display and its keyboard focus.
  ../scripts/with-display.sh bash -c 'ctest --output-on-failure -j2 -L unit && ctest --output-on-failure -L "gui|e2e"'
)
./scripts/test-sanitized.sh
./scripts/fuzz.sh
./scripts/test-package.sh
