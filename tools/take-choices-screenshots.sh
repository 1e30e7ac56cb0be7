#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Takes screenshots of the game choices from the real program, on a screen of the size given,
# in the language given: the level screen with its way to the choices, the choices page of three
# players (two of them named) against "Pokročilý" on 6 × 6, and a few turns of that game on its
# board. The choices come from a settings file made for the run in a scratch folder, so the
# player's own settings stay as they are. Under Xvfb with openbox; xdotool clicks and presses the
# keys, ImageMagick's import photographs the screen.
# Needs xvfb, xdotool, imagemagick (openbox if installed).
# Usage: tools/take-choices-screenshots.sh PROGRAM FOLDER DISPLAY WIDTHxHEIGHT cs|en
set -euo pipefail
program=$1
out=$2
display=$3
size=$4
lang=$5
width=${size%x*}
height=${size#*x}
mkdir -p "$out"

pids=()
scratch=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -p "$scratch/dublo"
if [ "$lang" = cs ]; then first=Anna second=Bára key=alt+v; else first=Anna second=Ben key=alt+c; fi
cat >"$scratch/dublo/dublo.ini" <<EOF
[game]
players=3
computer=true
level=Pokrocily
board=6x6
name1=$first
name2=$second
EOF

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi

XDG_CONFIG_HOME=$scratch PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM=xcb \
  "$program" --lang "$lang" --mute &
pids+=($!)

# The design's 1024 x 768 is scaled to fill the screen's height or width, centred.
move() { # to design x, y
  local x y
  read -r x y < <(python3 -c "
w, h, x, y = $width, $height, $1, $2
s = min(w / 1024, h / 768)
print(round((w - 1024 * s) / 2 + x * s), round((h - 768 * s) / 2 + y * s))")
  xdotool mousemove "$x" "$y"
}
click() { move "$1" "$2"; xdotool click 1; }
card() { # a click on card place n (1..36) of the 6 x 6 board
  local n=$(($1 - 1))
  click $((30 + (400 * (n % 6) + 1) / 3 + 53)) $((30 + 120 * (n / 6) + 53))
}
shot() { import -window root -strip "$out/$1-$lang-$size.png"; }

# The notice: "Ne" keeps the display mode (it stands 150, 270 px into the window).
notice=$(timeout 20 xdotool search --sync --onlyvisible --class dublo | head -n 1)
sleep 1
xdotool mousemove --window "$notice" 185 285 click 1
sleep 1.5
# "Nová hra" in the main menu.
click 495 207
sleep 1.5
move 900 740
sleep 0.3
shot levels
# The way to the choices by its key, Alt and the underlined letter.
xdotool key "$key"
sleep 1
shot choices
# Back, and "Pokročilý" deals the board of the choices.
xdotool key Escape
sleep 0.5
click 495 377
sleep 1.5
for pair in "1 8" "15 22" "29 36" "6 11"; do
  card "${pair% *}"
  sleep 0.3
  card "${pair#* }"
  sleep 2
done
# One more card face up, as the board looks during a turn.
card 20
sleep 0.5
move 900 740
sleep 0.5
shot board
echo "screenshots: $out/{levels,choices,board}-$lang-$size.png"
