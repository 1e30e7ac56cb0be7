#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Puts the two SPDX lines at the top of the game's source files (C++, CMake, shell, Python):
#     SPDX-License-Identifier: GPL-3.0-or-later
#     SPDX-FileCopyrightText: 2026 The Dublo team
# as comments of the file's language, after a "#!" line (and a Python coding line). A file
# that has a line already keeps it; running the script again changes nothing.
#
# Usage: tools/add-spdx.sh [--check] [file…]
#   without files: every such file git knows of in the repository;
#   --check: changes nothing, lists the files that lack a line, exit status 1 if any do.
set -euo pipefail

licence=${DUBLO_SPDX_LICENCE:-GPL-3.0-or-later}
holder=${DUBLO_SPDX_COPYRIGHT:-2026 The Dublo team}

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi

root=$(cd "$(dirname "$0")/.." && pwd)

# The comment marker of a file's language; nothing for other files.
comment_of() {
  case "$1" in
    *.cpp | *.h | *.hpp | *.cc) echo "//" ;;
    */CMakeLists.txt | CMakeLists.txt | *.cmake | *.sh | *.py) echo "#" ;;
    *)
      # Scripts without an extension, known by their first line.
      if head -n 1 -- "$1" 2>/dev/null | grep -Eq '^#!.*(ba|da|)sh|^#!.*python'; then
        echo "#"
      fi
      ;;
  esac
}

if [ $# -eq 0 ]; then
  cd "$root"
  mapfile -t files < <(git ls-files)
else
  files=("$@")
fi

lacking=0
for file in "${files[@]}"; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  mark=$(comment_of "$file")
  [ -n "$mark" ] || continue
  # Only the head of a file counts: a script that prints such a line elsewhere still lacks one.
  head=$(head -n 12 -- "$file")
  need_licence=true
  need_holder=true
  grep -Eq '^(//|#) ?SPDX-License-Identifier:' <<<"$head" && need_licence=false
  grep -Eq '^(//|#) ?SPDX-FileCopyrightText:' <<<"$head" && need_holder=false
  $need_licence || $need_holder || continue

  if $check; then
    echo "$file"
    lacking=1
    continue
  fi

  lines=()
  $need_licence && lines+=("$mark SPDX-License-Identifier: $licence")
  $need_holder && lines+=("$mark SPDX-FileCopyrightText: $holder")
  # The lines go after a "#!" line and a Python coding line, before everything else.
  skip=0
  first=$(head -n 1 -- "$file")
  second=$(sed -n 2p -- "$file")
  if [[ $first == '#!'* ]]; then
    skip=1
    [[ $second =~ ^#.*coding[:=] ]] && skip=2
  elif [[ $first =~ ^#.*coding[:=] ]]; then
    skip=1
  fi
  tmp=$(mktemp "${file}.spdx.XXXXXX")
  {
    head -n "$skip" -- "$file"
    printf '%s\n' "${lines[@]}"
    tail -n +"$((skip + 1))" -- "$file"
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv -- "$tmp" "$file"
  echo "added: $file"
done

if $check && [ "$lacking" -ne 0 ]; then
  echo "add-spdx.sh: the files above lack an SPDX line; tools/add-spdx.sh adds them" >&2
  exit 1
fi
