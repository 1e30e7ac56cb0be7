#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Renders the program's icon, assets/icons/dublo.svg, at the sizes a desktop asks for:
# dublo.png (256 × 256, also built into the program for its windows) and dublo-48.png,
# dublo-64.png, dublo-128.png. Needs librsvg2-bin. Usage: tools/make-icons.sh
set -euo pipefail
icons=$(cd "$(dirname "$0")/../assets/icons" && pwd)
for size in 48 64 128 256; do
  out=$icons/dublo-$size.png
  [ "$size" = 256 ] && out=$icons/dublo.png
  rsvg-convert --width "$size" --height "$size" "$icons/dublo.svg" --output "$out"
done
