#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Builds the Debian package dublo_<version>_<arch>.deb and checks it: lintian must find no
# error (its warnings are printed), and scripts/check-deb.sh looks inside it.
#   scripts/build-deb.sh [output folder]
#       a hardened release build in build-deb/ (or $DUBLO_DEB_BUILD_DIR), packed by CPack;
#   scripts/build-deb.sh --from BUILD [output folder]
#       packs the tree in BUILD as it is built, with no build of its own; it must have been
#       configured with -DDUBLO_HARDEN=ON and without the sanitizers (scripts/test.sh packs
#       the tree it has just tested this way).
# The package lands in the output folder, by default the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

from=
if [ "${1:-}" = --from ]; then
  from=$(cd "${2:?--from needs a build folder}" && pwd)
  shift 2
fi
build=${from:-${DUBLO_DEB_BUILD_DIR:-$root/build-deb}}
out=${1:-$build}

"$root/scripts/install-deps.sh"
for tool in dpkg-shlibdeps file lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-deb.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

if [ -n "$from" ]; then
  cache=$build/CMakeCache.txt
  if ! grep -q '^DUBLO_HARDEN:BOOL=ON$' "$cache" 2>/dev/null ||
    grep -q '^DUBLO_SANITIZE:BOOL=ON$' "$cache"; then
    echo "build-deb.sh: $build is not a hardened build without sanitizers" \
      "(configure it with -DDUBLO_HARDEN=ON -DDUBLO_SANITIZE=OFF)" >&2
    exit 1
  fi
else
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDUBLO_HARDEN=ON \
    -DDUBLO_BUILD_TESTS=OFF -DDUBLO_BUILD_BENCH=OFF -DDUBLO_SANITIZE=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)"
fi
# Only the package being made is left in the output folder, so that the newest is the one.
rm -f "$out"/dublo_*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"

deb=$(ls "$out"/dublo_*.deb)
echo "$deb: $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
# An error fails; warnings and information are shown. Lintian warns when run as root.
echo "lintian:"
lintian --display-info --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no error"
"$root/scripts/check-deb.sh" "$deb"
