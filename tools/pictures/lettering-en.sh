# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Sourced by the picture tools with --lang en: the menu words in English. Each word fills the box
# its Czech word fills (lettering.sh), so the hot spots and the underline lie over it unchanged;
# a word is chosen to be about as long as the Czech one, so that its letters keep their shape.
# shellcheck shell=bash disable=SC2034

menu_words=("NEW GAME 27 319 52 98" "AUTHOR 28 222 162 209"
            "HOW TO PLAY 33 326 278 324" "QUIT 32 223 394 441")
level_words=("AMATEUR 39 282 78 125" "ADVANCED 40 332 219 266" "PROFESSIONAL 43 337 370 417")
