#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Installs what is missing, checks the C++ files' format, builds (hardened, as the package
# is), and runs every test; packs that same tree into the Debian package, which lintian and
# scripts/check-deb.sh check; then builds and runs the tests once more with
# AddressSanitizer, LeakSanitizer and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLO_BUILD_DIR:-$root/build}

# Every test of the build folder DIR, with no display and no sound card.
run_tests() {
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    ctest --test-dir "$1" --output-on-failure -j"$(nproc)"
}

"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh" -DDUBLO_BUILD_TESTS=ON -DDUBLO_BUILD_BENCH=ON -DDUBLO_LONG_TESTS=ON \
  -DDUBLO_HARDEN=ON
run_tests "$build"

# The Debian package of the program just tested, with no second build: a lintian error or a
# fault in its content fails the run.
"$root/scripts/build-deb.sh" --from "$build"

# The second pass, in its own build folder and without the benchmarks: any sanitizer report
# fails a test, and so the run. DUBLO_SANITIZED_PASS=0 leaves it out.
if [ "${DUBLO_SANITIZED_PASS:-1}" != 0 ]; then
  DUBLO_BUILD_DIR="$build-asan" "$root/scripts/build.sh" \
    -DDUBLO_SANITIZE=ON -DDUBLO_BUILD_TESTS=ON -DDUBLO_BUILD_BENCH=OFF
  run_tests "$build-asan"
fi
