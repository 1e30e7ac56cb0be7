#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' format, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLO_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh" -DDUBLO_BUILD_TESTS=ON -DDUBLO_BUILD_BENCH=ON
cd "$build"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  ctest --output-on-failure -j"$(nproc)"
