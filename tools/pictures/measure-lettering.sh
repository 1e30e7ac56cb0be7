#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Prints, for each word of the two menu pictures, the bounding box of its lettering (every pixel
# redder than it is blue: the yellow, the red shadow and the dark brown outline, never the blue
# stone) next to the box the word must keep to. Looks 15 px above and below each box.
# Usage: measure-lettering.sh [CODE]   the pictures of language CODE (assets/pictures/CODE/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pictures=$(cd "$here/../../assets/pictures" && pwd)
# shellcheck source=SCRIPTDIR/lettering.sh
source "$here/lettering.sh"
if [ $# -gt 0 ] && [ "$1" != cs ]; then
    pictures=$pictures/$1
    # shellcheck source=SCRIPTDIR/lettering-en.sh
    source "$here/lettering-$1.sh"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {
    local picture=$1 word=$2 x0=$3 x1=$4 y0=$5 y1=$6
    local top=$((y0 - 15)) bottom=$((y1 + 15))
    local geometry
    geometry=$(convert "$work/$picture.png" -crop "400x$((bottom - top + 1))+0+$top" +repage \
        -format '%@' info:)
    # %@ is WxH+X+Y of the non-black part.
    local w h x y
    IFS='x+' read -r w h x y <<<"$geometry"
    local mx0=$x mx1=$((x + w - 1)) my0=$((top + y)) my1=$((top + y + h - 1))
    local verdict=inside
    if [ "$mx0" -lt "$x0" ] || [ "$mx1" -gt "$x1" ] || [ "$my0" -lt "$y0" ] || [ "$my1" -gt "$y1" ]; then
        verdict=OUTSIDE
    fi
    printf '%-10s %-12s lettering x %3d–%3d y %3d–%3d   box x %3d–%3d y %3d–%3d   %s\n' \
        "$picture" "$word" "$mx0" "$mx1" "$my0" "$my1" "$x0" "$x1" "$y0" "$y1" "$verdict"
}

for picture in menu levels; do
    convert "$pictures/$picture.gif" -alpha off -fx 'r > b + 0.04 ? 1 : 0' "$work/$picture.png"
done
for entry in "${menu_words[@]}"; do split_box "$entry"; check menu "$word" "$x0" "$x1" "$y0" "$y1"; done
for entry in "${level_words[@]}"; do split_box "$entry"; check levels "$word" "$x0" "$x1" "$y0" "$y1"; done
