#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on a private virtual
# display; then the unit tests once more under the address and
# undefined-behaviour sanitizers, each fuzz target for a short while, and
# the Debian package installed into a clean Debian root.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
# The sanitizers' tree (the unit tests once more and the fuzz targets) builds
# at the lowest priority while the tests below run, which run one at a time
# for the most part and leave the second core to it.
sanitize_log=build/sanitize-tree.log
setsid nice -n 19 ./scripts/sanitize-tree.sh >"$sanitize_log" 2>&1 &
sanitize_build=$!
# setsid: the build is a process group of its own, ended whole should a test
# fail first.
trap 'kill -- "-$sanitize_build" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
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
if ! wait "$sanitize_build"; then
  cat "$sanitize_log" >&2
  echo "test.sh: the sanitizers' tree did not build" >&2
  exit 1
fi
trap - EXIT
./scripts/test-sanitized.sh
./scripts/fuzz.sh
./scripts/test-package.sh
