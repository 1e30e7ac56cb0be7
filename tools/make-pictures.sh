#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Builds the 36 pictures of the game into assets/pictures/ from the source art in
# assets/pictures/src/ and the bundled fonts in assets/fonts/.
#
#   face01.gif … face32.gif  80 × 80 card faces, GIF89a, one transparent colour
#   cardback.jpg             80 × 80 card back, baseline JFIF
#   menu.gif, levels.gif     400 × 500 menu pictures with the menu words
#   author.gif               400 × 100 author strip
#
# Needs rsvg-convert (librsvg2-bin) and ImageMagick 6 (imagemagick); python3 for the
# palette and format checks in tools/pictures/.
# The outputs are committed; run this again only after changing the art. Every random step
# takes a fixed seed, so two runs give the same pictures.
#
# Large variants, for screens where the game is shown larger than its design (or on a
# high-density screen), in assets/pictures/large/; the program draws a picture from its large
# variant at the size it is shown, so that it stays sharp:
#
#   face01.png … face32.png  320 × 320 (4 ×), soft edges, the checkerboard shadow in 4 px cells
#   cardback.jpg             320 × 320 (4 ×)
#   menu.jpg, levels.jpg     1200 × 1500 (3 ×) on the black of the menu picture's box
#   author.png               1200 × 300 (3 ×), soft edges
#
# Usage: tools/make-pictures.sh [--lang CODE] [all | faces [k…] | cardback | menus | author | large | check]
# Each run ends by checking the formats of all pictures and printing where the menu words lie.
#
# The menu words in another language than Czech: --lang CODE takes them from
# tools/pictures/lettering-CODE.sh and draws only the two menu pictures, into
# assets/pictures/CODE/ (menu.gif, levels.gif) and assets/pictures/large/CODE/ (menu.jpg,
# levels.jpg); the other pictures have no words and serve every language.
#
# Another card set: --set NAME draws the faces of assets/cards/NAME/ from its sources in
# assets/cards/NAME/src/ (01.svg …), the way the faces above are drawn, into
# assets/cards/NAME/face01.gif … and assets/cards/NAME/large/face01.png … (640 × 640); the set's
# set.ini names them. A set without a cardback.jpg of its own shows the default back.
set -euo pipefail
# Letters, not bytes, when the words are measured for spacing.
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "$0")/.." && pwd)
src=$root/assets/pictures/src
out=$root/assets/pictures
fonts=$root/assets/fonts
here=$root/tools/pictures
# shellcheck source=SCRIPTDIR/pictures/lettering.sh
source "$here/lettering.sh"
lang=cs
set_name=
if [ "${1:-}" = --set ]; then
    set_name=${2:?make-pictures: --set needs the name of a folder in assets/cards}
    shift 2
    src=$root/assets/cards/$set_name/src
    out=$root/assets/cards/$set_name
fi
if [ "${1:-}" = --lang ]; then
    lang=${2:?make-pictures: --lang needs a language code}
    shift 2
fi
if [ "$lang" != cs ]; then
    # shellcheck source=SCRIPTDIR/pictures/lettering-en.sh
    source "$here/lettering-$lang.sh"
fi

for tool in rsvg-convert convert python3; do
    command -v "$tool" >/dev/null || { echo "make-pictures: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The board place's background behind a face: Qt's button-face colour (QPalette::Button).
matte='#efefef'
# The checkerboard shadow under a face.
shade='#6a6a6a'

# Lettering of the menus and the author strip.
deco=$fonts/CherryBomb-Regular.otf
label_font=$fonts/ComicNeue-Bold.otf
yellow='#ffd617'
outline='#2b1600'
shadow='#d2141c'

# Prints one ImageMagick fx value, e.g. measure img.png '%[fx:mean]'.
measure() { convert "$1" -format "$2" info:; }

# Replaces the alpha of $1 by its 50 % threshold, after blending the soft edges onto $2.
# Writes a PNG with only fully opaque and fully transparent pixels to $3.
harden_alpha() {
    convert "$1" \
        \( -clone 0 -alpha extract -threshold 50% \) \
        \( -clone 0 -background "$2" -alpha remove -alpha off \) \
        -delete 0 +swap -alpha off -compose CopyOpacity -composite "PNG32:$3"
}

# Quantises a PNG with binary alpha to a GIF of at most 255 colours plus the transparent one,
# with a full 256-entry palette.
to_gif() {
    convert "$1" -dither FloydSteinberg -colors 255 "$2"
    python3 "$here/pad-gif-palette.py" "$2"
}

# ---------------------------------------------------------------------------------------------
# Card faces: render large, trim, fit into 72 × 72 centred on 80 × 80, harden the edges.
# A soft shadow down and to the right of the subject is a checkerboard of dark and transparent
# pixels, so the place's own background shows through it.
make_face() {
    local k=$1 name
    name=$(printf '%02d' "$k")
    local w=$work/face$name
    rsvg-convert -w 576 -h 576 "$src/$name.svg" -o "$w-big.png"
    convert "$w-big.png" -trim +repage -resize 72x72 \
        -background none -gravity center -extent 80x80 "PNG32:$w-fit.png"
    harden_alpha "$w-fit.png" "$matte" "$w-hard.png"
    convert "$w-hard.png" -alpha extract "$w-body.png"
    convert "$w-body.png" -roll +2+2 "$w-body.png" -compose MinusSrc -composite \
        "$work/checker.png" -compose Multiply -composite "$w-shade.png"
    convert "$w-hard.png" \
        \( -size 80x80 "xc:$shade" "$w-shade.png" -alpha off -compose CopyOpacity -composite \) \
        -compose DstOver -composite "PNG32:$w-final.png"
    to_gif "$w-final.png" "$out/face$name.gif"
}

# ---------------------------------------------------------------------------------------------
# Card back: blurred blobs of colour running into each other, a dark 2 px frame and two lines of
# bold dark lettering, the maker's label over the game's title. Drawn at 4 × and scaled down.
# make_card_back [SIZE FRAME OUT]: 80 × 80 with a 2 px frame into cardback.jpg unless told.
make_card_back() {
    local size=${1:-80} frame=${2:-2} result=${3:-$out/cardback.jpg}
    local blobs=(
        "#e8202a 40,40 120,40" "#ff8a00 250,30 330,30" "#1fc23a 20,200 110,200"
        "#2a5cff 170,160 250,160" "#8a2be2 300,220 380,220" "#ff2f8f 120,300 200,300"
        "#00c0c0 300,320 360,320" "#30d050 260,110 310,110" "#6a3cff 40,330 100,330"
        "#d01840 180,10 220,10"
    )
    local draw=()
    for blob in "${blobs[@]}"; do
        local colour centre edge
        read -r colour centre edge <<<"$blob"
        draw+=(-fill "$colour" -draw "circle $centre $edge")
    done
    local ink='#1a0f1e'
    convert -size 600x300 xc:none -font "$label_font" -pointsize 60 -fill "$ink" -stroke "$ink" \
        -strokewidth 3 -annotate +20+200 'DUBLO TEAM' -trim +repage -resize '264x44!' \
        "PNG32:$work/back-label.png"
    convert -size 600x300 xc:none -font "$deco" -pointsize 100 -kerning 3 -fill "$ink" \
        -stroke "$ink" -strokewidth 4 -annotate +20+200 'DUBLO' -trim +repage -resize '272x92!' \
        "PNG32:$work/back-title.png"
    convert -size 320x320 xc:'#7a50c8' "${draw[@]}" -blur 0x38 -modulate 100,150 \
        "$work/back-label.png" -gravity north -geometry +0+86 -composite \
        "$work/back-title.png" -gravity north -geometry +0+146 -composite \
        -resize "${size}x${size}" -shave "${frame}x${frame}" -bordercolor "$ink" -border "$frame" \
        -strip -type TrueColor -interlace none -sampling-factor 1x1 -quality 95 "$result"
}

# ---------------------------------------------------------------------------------------------
# Lettering: yellow capitals with a thin dark outline, optionally a red drop shadow, drawn large.
# draw_word TEXT KERNING SHADOW(yes|no) OUT.png writes the word trimmed to its ink.
draw_word() {
    local text=$1 kerning=$2 with_shadow=$3 result=$4
    local shadow_args=()
    if [ "$with_shadow" = yes ]; then
        shadow_args=(-fill "$shadow" -stroke "$shadow" -strokewidth 12 -annotate +70+300 "$text")
    fi
    convert -size 3200x500 xc:none -font "$deco" -pointsize 160 -kerning "$kerning" \
        "${shadow_args[@]}" \
        -fill "$outline" -stroke "$outline" -strokewidth 12 -annotate +60+290 "$text" \
        -stroke none -fill "$yellow" -annotate +60+290 "$text" \
        -trim +repage "PNG32:$result"
}

# fit_word TEXT WIDTH HEIGHT OUT.png: the shadowed word filling the box exactly. The letter
# spacing takes up half the difference between the word's own shape and the box's (in ratio),
# the scaling the other half, so that neither spaces nor letters are pulled far out of shape.
fit_word() {
    local text=$1 width=$2 height=$3 result=$4
    draw_word "$text" 0 yes "$result"
    local natural_w natural_h gaps kerning
    natural_w=$(measure "$result" '%w')
    natural_h=$(measure "$result" '%h')
    gaps=$((${#text} - 1))
    kerning=$(awk -v w="$natural_w" -v h="$natural_h" -v bw="$width" -v bh="$height" -v g="$gaps" \
        'BEGIN { a = sqrt((w / h) * (bw / bh)); k = (a * h - w) / g;
                 if (k < -8) k = -8; if (k > 30) k = 30; printf "%.1f", k }')
    draw_word "$text" "$kerning" yes "$result"
    convert "$result" -resize "${width}x${height}!" "PNG32:$result"
}

# A mottled dark blue stone, 400 × 500, averaging RGB(7, 67, 129).
# make_stone OUT [SCALE]: at SCALE × the size, the same broad mottling enlarged and the fine
# grain drawn at the large size.
make_stone() {
    local result=$1 scale=${2:-1}
    if [ "$scale" = 1 ]; then
        convert -seed 11 -size 400x500 plasma:fractal -colorspace gray -blur 0x8 -auto-level \
            +level 25%,75% \
            \( -size 400x500 xc:gray50 -seed 12 +noise Random -colorspace gray -blur 0x0.7 -auto-level \) \
            -compose overlay -composite "$work/stone-gray.png"
    else
        local w=$((400 * scale)) h=$((500 * scale))
        convert -seed 11 -size 400x500 plasma:fractal -colorspace gray -blur 0x8 -auto-level \
            +level 25%,75% -resize "${w}x${h}!" \
            \( -size "${w}x${h}" xc:gray50 -seed 12 +noise Random -colorspace gray \
               -blur "0x$(awk -v s="$scale" 'BEGIN { print 0.7 * s }')" -auto-level \) \
            -compose overlay -composite "$work/stone-gray.png"
    fi
    # Map grey g to low + g × (high − low) with high chosen so that the mean lands on the target.
    local mean high
    mean=$(measure "$work/stone-gray.png" '%[fx:mean]')
    high=$(awk -v m="$mean" 'BEGIN {
        split("0 20 40", lo, " "); split("7 67 129", t, " ");
        for (i = 1; i <= 3; i++) { v = lo[i] + (t[i] - lo[i]) / m; if (v > 255) v = 255; c[i] = int(v + 0.5) }
        printf "#%02x%02x%02x", c[1], c[2], c[3] }')
    convert "$work/stone-gray.png" +level-colors "#001428,$high" "$result"
}

# letter_menu SCALE OUT "WORD x0 x1 y0 y1" …: the rounded stone at SCALE × the design size
# ($work/stone$SCALE.png) with each word filling its box, outside the rounded corners transparent.
# OUT may name a format (PNG32:…); MIFF keeps ImageMagick's full depth for a later step.
letter_menu() {
    local scale=$1 result=$2
    shift 2
    local args=("$work/stone$scale.png") i=0
    local width=$((400 * scale)) height=$((500 * scale)) inset=$((3 * scale))
    for entry in "$@"; do
        local word x0 x1 y0 y1
        split_box "$entry"
        fit_word "$word" $((scale * (x1 - x0 + 1))) $((scale * (y1 - y0 + 1))) "$work/word$i.png"
        args+=("$work/word$i.png" -geometry "+$((scale * x0))+$((scale * y0))" -composite)
        i=$((i + 1))
    done
    convert "${args[@]}" \
        \( -size "${width}x${height}" xc:black -fill white \
           -draw "roundrectangle $inset,$inset $((width - 1 - inset)),$((height - 1 - inset)) $((40 * scale)),$((40 * scale))" \) \
        -alpha off -compose CopyOpacity -composite "$result"
}

# letter_author SCALE OUT: the author strip's three centred lines of outlined capitals on a
# transparent strip of SCALE × 400 × 100.
letter_author() {
    local scale=$1 result=$2
    local args=(-size "$((400 * scale))x$((100 * scale))" xc:none) i=0
    for entry in "${author_lines[@]}"; do
        local text top height width
        text=${entry% * *}
        read -r top height <<<"${entry#"$text" }"
        draw_word "$text" 4 no "$work/line$i.png"
        convert "$work/line$i.png" -resize "x$((scale * height))" "PNG32:$work/line$i.png"
        width=$(measure "$work/line$i.png" '%w')
        args+=("$work/line$i.png" -geometry "+$(((400 * scale - width) / 2))+$((scale * top))" -composite)
        i=$((i + 1))
    done
    convert "${args[@]}" "$result"
}

# The menu pictures at the design size: hard alpha edges and 256 colours. Into OUT, or
# assets/pictures/ itself.
make_menus() {
    local into=${1:-$out}
    make_stone "$work/stone1.png"
    letter_menu 1 "PNG32:$work/menu-soft.png" "${menu_words[@]}"
    letter_menu 1 "PNG32:$work/levels-soft.png" "${level_words[@]}"
    local picture
    for picture in menu levels; do
        harden_alpha "$work/$picture-soft.png" black "$work/$picture-hard.png"
        to_gif "$work/$picture-hard.png" "$into/$picture.gif"
    done
}

# The author strip, 22 px name over 16 px web and e-mail addresses. It stands on the
# button-text colour (black), so the soft edges are blended onto it.
make_author() {
    letter_author 1 "PNG32:$work/author-soft.png"
    harden_alpha "$work/author-soft.png" black "$work/author-hard.png"
    to_gif "$work/author-hard.png" "$out/author.gif"
}

# ---------------------------------------------------------------------------------------------
# Large variants. Each is drawn the way its design picture is, at its own scale, from the same
# sources; only the steps that make the design's small GIFs (hard alpha edges, 256 colours)
# are left out.
large=$out/large

# make_large_face K [SCALE]: at SCALE × the design size, 4 unless told.
make_large_face() {
    local k=$1 scale=${2:-4} name
    name=$(printf '%02d' "$k")
    local w=$work/large$name
    local size=$((80 * scale)) fit=$((72 * scale))
    rsvg-convert -w $((8 * fit)) -h $((8 * fit)) "$src/$name.svg" -o "$w-big.png"
    convert "$w-big.png" -trim +repage -resize "${fit}x${fit}" \
        -background none -gravity center -extent "${size}x${size}" "PNG32:$w-fit.png"
    convert "$w-fit.png" -alpha extract -threshold 50% "$w-body.png"
    convert "$w-body.png" -roll "+$((2 * scale))+$((2 * scale))" "$w-body.png" \
        -compose MinusSrc -composite "$work/checker$scale.png" -compose Multiply -composite \
        "$w-shade.png"
    convert "$w-fit.png" \
        \( -size "${size}x${size}" "xc:$shade" "$w-shade.png" -alpha off -compose CopyOpacity \
           -composite \) \
        -compose DstOver -composite -strip "PNG32:$large/face$name.png"
}

make_large_card_back() {
    make_card_back 320 8 "$large/cardback.jpg"
}

make_large_menus() {
    local into=${1:-$large}
    make_stone "$work/stone3.png" 3
    letter_menu 3 "$work/large-menu.miff" "${menu_words[@]}"
    letter_menu 3 "$work/large-levels.miff" "${level_words[@]}"
    local picture
    for picture in menu levels; do
        convert "$work/large-$picture.miff" -background black -alpha remove -alpha off \
            -strip -interlace none -quality 90 "$into/$picture.jpg"
    done
}

make_large_author() {
    letter_author 3 "$work/large-author.miff"
    convert "$work/large-author.miff" -strip "PNG32:$large/author.png"
}

make_large() {
    mkdir -p "$large"
    convert "$work/checker.png" -filter point -resize 400% "$work/checker4.png"
    for k in $(seq 1 32); do make_large_face "$k"; done
    make_large_card_back
    make_large_menus
    make_large_author
}

# ---------------------------------------------------------------------------------------------
main() {
    local what=${1:-all}
    [ $# -gt 0 ] && shift
    convert -size 80x80 pattern:gray50 "$work/checker.png"
    if [ -n "$set_name" ]; then
        # The large variants at 8 ×, 640 × 640: a 4 x 4 board's card on a 3840 x 2160 screen
        # is some 340 pixels, and stays sharp on a denser one.
        mkdir -p "$large"
        convert "$work/checker.png" -filter point -resize 800% "$work/checker8.png"
        local svg k
        for svg in "$src"/[0-9][0-9].svg; do
            k=$(basename "$svg" .svg)
            make_face "$((10#$k))"
            make_large_face "$((10#$k))" 8
        done
        return
    fi
    if [ "$lang" != cs ]; then
        mkdir -p "$out/$lang" "$large/$lang"
        make_menus "$out/$lang"
        make_large_menus "$large/$lang"
        python3 "$here/check-formats.py" "$out/$lang" --menus
        "$here/measure-lettering.sh" "$lang"
        return
    fi
    case $what in
    all)
        for k in $(seq 1 32); do make_face "$k"; done
        make_card_back
        make_menus
        make_author
        make_large
        ;;
    faces)
        local faces=("$@")
        [ ${#faces[@]} -eq 0 ] && faces=($(seq 1 32))
        for k in "${faces[@]}"; do make_face "$k"; done
        ;;
    cardback) make_card_back ;;
    large) make_large ;;
    menus) make_menus ;;
    author) make_author ;;
    check) ;;
    *)
        echo "usage: make-pictures.sh [all | faces [k…] | cardback | menus | author | large | check]" >&2
        exit 2
        ;;
    esac
    python3 "$here/check-formats.py" "$out" | grep -v ' ok: ' || true
    python3 "$here/check-formats.py" "$out" >/dev/null
    "$here/measure-lettering.sh"
}

main "$@"
