#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Builds the Debian package dublo_<version>_<arch>.deb: a hardened release build in
# build-deb/ (or $DUBLO_DEB_BUILD_DIR), packed by CPack, then checked by lintian when it is
# installed. Needs dpkg-dev (dpkg-shlibdeps works out the library dependencies).
# Usage: scripts/build-deb.sh [output folder, default: the build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLO_DEB_BUILD_DIR:-$root/build-deb}
out=${1:-$build}

"$root/scripts/install-deps.sh"
if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "build-deb.sh: dpkg-shlibdeps is missing (apt-get install dpkg-dev)" >&2
  exit 1
fi

# Debian keeps games in /usr/games.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDUBLO_HARDEN=ON -DCMAKE_INSTALL_BINDIR=games \
  -DDUBLO_BUILD_TESTS=OFF -DDUBLO_BUILD_BENCH=OFF -DDUBLO_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"

deb=$(ls -t "$out"/dublo_*.deb | head -n 1)
echo "$deb ($(du -k "$deb" | cut -f1) KiB)"
if command -v lintian >/dev/null; then
  lintian --display-info "$deb" || true
fi
