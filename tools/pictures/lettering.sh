# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Sourced by the picture tools: where the lettering stands on the design-size pictures.
# shellcheck shell=bash disable=SC2034

# The menu words and the box each fills on the 400 × 500 menu pictures: "WORD x0 x1 y0 y1".
menu_words=("NOVÁ HRA 27 319 52 98" "AUTOR 28 222 162 209"
            "NÁPOVĚDA 33 326 278 324" "KONEC 32 223 394 441")
level_words=("AMATÉR 39 282 78 125" "POKROČILÝ 40 332 219 266" "PROFESIONÁL 43 337 370 417")

# The author strip's three centred lines on its 400 × 100 strip: "TEXT top height".
author_lines=("DUBLO TEAM 2 22" "WWW.DUBLO.EXAMPLE 46 16" "DUBLO@DUBLO.EXAMPLE 84 16")

# Splits "WORD x0 x1 y0 y1" into the variables word, x0, x1, y0 and y1 of the caller.
split_box() {
    word=${1% * * * *}
    read -r x0 x1 y0 y1 <<<"${1#"$word" }"
}
