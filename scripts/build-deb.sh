#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Builds the Debian source and binary packages the way Debian does (debian/, dh with CMake),
# from the tree as it is, and checks them: lintian --pedantic finds no error and no warning,
# the binary package packed once more from files with other times gives the same bytes, and
# scripts/check-deb.sh looks inside it.
#   scripts/build-deb.sh [output folder]
# The output folder (build-deb/ by default) receives the source tarball, the .dsc, the .deb
# and the .changes; the source folder the packages are built from stays in it as
# dublo-<version>/, always at the same path, so that a compiler cache finds its objects again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-deb}" && cd "${1:-$root/build-deb}" && pwd)

for tool in dpkg-buildpackage dh lintian dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-deb.sh: $tool is missing (packages dpkg-dev, debhelper, lintian)" >&2
    exit 1
  fi
done

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
epoch=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
source=$out/dublo-$version

# The tree's files as they are now, tracked or new, without what git ignores.
rm -rf "$source" "$out"/dublo_* "$out"/dublo-dbgsym_*
mkdir -p "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$source")

options=${DEB_BUILD_OPTIONS:-}
[[ $options == *parallel=* ]] || options="$options parallel=$(nproc)"
echo "build-deb.sh: dpkg-buildpackage -us -uc in $source (DEB_BUILD_OPTIONS=${options# })"
(cd "$source" && DEB_BUILD_OPTIONS=${options# } dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) || {
  tail -n 40 "$out/build.log" >&2
  echo "build-deb.sh: the package build failed; its log: $out/build.log" >&2
  exit 1
}

deb=$(ls "$out"/dublo_"$version"_*.deb)
changes=$(ls "$out"/dublo_"$version"_*.changes)
echo "$deb: $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# The same files packed again with later times: the package is the same, byte for byte,
# as every time after the changelog's is the changelog's in it.
(
  cd "$source"
  find debian/dublo -exec touch --no-dereference {} +
  again=$(mktemp -d)
  trap 'rm -rf "$again"' EXIT
  SOURCE_DATE_EPOCH=$epoch dh_builddeb -pdublo --destdir="$again" >/dev/null 2>&1
  cmp "$deb" "$again/$(basename "$deb")"
) || { echo "build-deb.sh: packed again, the package differs" >&2; exit 1; }
echo "build-deb.sh: packed again from files with later times, the same bytes"

# Lintian on the source and the binary package.
echo "lintian --pedantic -I:"
lintian --pedantic -I --fail-on error,warning \
  "$changes" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no error and no warning"
"$root/scripts/check-deb.sh" "$deb"
