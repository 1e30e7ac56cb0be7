#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Installs what is missing, checks the C++ files' format, builds (hardened, as the package
# is), and runs every test; builds the Debian packages of that same tree the way Debian does
# (scripts/build-deb.sh: dh, lintian, scripts/check-deb.sh); then builds and runs the tests
# once more with AddressSanitizer, LeakSanitizer and UBSan. Each stage prints how long it took.
#
# --quick, for everyday work: the format check, the build and the tests without the `long`
# label; no installing, no package and no sanitized pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLO_BUILD_DIR:-$root/build}

quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

# Runs the command after NAME as one stage of the run, and prints the stage's time.
times=()
stage() {
  local name=$1
  shift
  echo "==> $name"
  local start=${EPOCHREALTIME/./}
  if ! "$@"; then
    echo "==> $name failed" >&2
    return 1
  fi
  local tenths=$(((${EPOCHREALTIME/./} - start) / 100000))
  local took="$((tenths / 10)).$((tenths % 10)) s"
  echo "==> $name: $took"
  times+=("$(printf '%-16s %10s' "$name" "$took")")
}

# The tests of the build folder DIR, with no display and no sound server but those the sound
# tests start themselves; further arguments go to ctest.
run_tests() {
  local dir=$1
  shift
  QT_QPA_PLATFORM=offscreen PULSE_SERVER=${PULSE_SERVER:-unix:/nonexistent} \
    PIPEWIRE_RUNTIME_DIR=${PIPEWIRE_RUNTIME_DIR:-/nonexistent} \
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" "$@"
}

[ "$quick" = 1 ] || stage deps "$root/scripts/install-deps.sh" --test
stage format "$root/scripts/check-format.sh"
stage build "$root/scripts/build.sh" -DDUBLO_BUILD_TESTS=ON -DDUBLO_BUILD_BENCH=ON \
  -DDUBLO_LONG_TESTS=ON -DDUBLO_HARDEN=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
if [ "$quick" = 1 ]; then
  stage tests run_tests "$build" -LE long
else
  stage tests run_tests "$build"

  # The Debian packages of the tree just tested, built by dh without the tests (they have
  # run): a lintian error or warning, or a fault in the package's content, fails the run.
  stage package "$root/scripts/build-deb.sh" "$build-deb"

  # The second pass, in its own build folder and without the benchmarks: any sanitizer
  # report fails a test, and so the run. DUBLO_SANITIZED_PASS=0 leaves it out.
  if [ "${DUBLO_SANITIZED_PASS:-1}" != 0 ]; then
    stage "sanitized build" env DUBLO_BUILD_DIR="$build-asan" "$root/scripts/build.sh" \
      -DDUBLO_SANITIZE=ON -DDUBLO_BUILD_TESTS=ON -DDUBLO_BUILD_BENCH=OFF
    stage "sanitized tests" run_tests "$build-asan"
  fi
fi

echo "==> all stages passed"
printf '%s\n' "${times[@]}"
