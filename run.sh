#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zanthe.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
# The report view's web engine cannot keep its sandbox when run as root (as CI
# does); a normal user keeps it.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Zanthe on a virtual display (Xvfb). Nothing will appear on screen."
  exec ./scripts/with-display.sh build/bin/Zanthe "$@"
fi
exec build/bin/Zanthe "$@"
