#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Makes the program's icon, dublo.png (256 × 256): a covered card with the card back and, in
# front of it, a turned card with face 1 (the ladybird), both tilted a little.
# Needs librsvg2-bin and imagemagick. Usage: assets/icons/make-icon.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pictures=$here/../pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

card=136     # card size in the icon
radius=14

# A rounded card mask.
convert -size ${card}x${card} xc:none -fill white \
    -draw "roundrectangle 0,0 $((card - 1)),$((card - 1)) $radius,$radius" "$work/mask.png"

# The back: the 80 × 80 card back, enlarged, with rounded corners and a dark edge.
convert "$pictures/cardback.jpg" -filter Lanczos -resize ${card}x${card}! "$work/mask.png" \
    -alpha off -compose CopyOpacity -composite "PNG32:$work/back.png"

# The front: a white card with the face drawn from its source art.
rsvg-convert -w 108 -h 108 "$pictures/src/01.svg" -o "$work/face.png"
convert "$work/mask.png" -fill '#fdfdf6' -colorize 100 \
    "$work/face.png" -gravity center -compose Over -composite "PNG32:$work/front.png"

edge() { # draws a thin dark outline round a card
    convert "$1" \( +clone -alpha extract -morphology EdgeIn Diamond:1 \
        -background '#1a0f1e' -alpha shape \) -compose Over -composite "PNG32:$2"
}
edge "$work/back.png" "$work/back-edged.png"
edge "$work/front.png" "$work/front-edged.png"

convert -size 256x256 xc:none \
    \( "$work/back-edged.png" -background none -rotate -14 \) -gravity center -geometry -32-20 \
    -compose Over -composite \
    \( "$work/front-edged.png" -background none -rotate 9 \) -gravity center -geometry +30+22 \
    -compose Over -composite \
    \( +clone -background '#00000080' -shadow 60x4+3+5 \) +swap -background none -layers merge \
    -gravity center -crop 256x256+0+0 +repage -strip "PNG32:$here/dublo.png"
