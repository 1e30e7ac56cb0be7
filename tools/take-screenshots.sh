#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Takes the screenshots of the README and the AppStream file from the real program: under
# Xvfb (1024 × 768, the game's own screen size) with openbox, it clicks through the notice
# and the menus with xdotool, plays a few turns at level "Profesionál" and photographs the
# main menu and the board with ImageMagick's import. The deal is random, so every run gives
# another board.
# Needs xvfb, xdotool, imagemagick (openbox if installed).
# Usage: tools/take-screenshots.sh [program, default build/bin/dublo] [folder, default doc/screenshots]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/bin/dublo}
out=${2:-$root/doc/screenshots}
mkdir -p "$out"

display=:$((RANDOM % 900 + 100))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi

# The Czech game, whatever the locale: its notice is found by its title below.
PULSE_SERVER=${PULSE_SERVER:-unix:/nonexistent} QT_QPA_PLATFORM=xcb LANGUAGE= LC_ALL= \
  LC_MESSAGES= LANG=C "$program" &
pids+=($!)

# The notice: "Ne" keeps the display mode (it stands 150, 270 px into the window).
notice=$(timeout 20 xdotool search --sync --onlyvisible --name 'Chcete změnit' | head -n 1)
sleep 0.5
xdotool mousemove --window "$notice" 185 285 click 1

# The main menu picture stands at 310, 130 on the screen; the mouse on "Nová hra" shows the
# yellow underline under it.
sleep 1.5
xdotool mousemove 495 207
sleep 0.5
import -window root -strip "$out/menu.png"

# "Nová hra", then the level "Profesionál".
xdotool click 1
sleep 2
xdotool mousemove 500 528 click 1
sleep 2

# A few turns of the player (each miss also lets the computer play), then one more card
# turned, so that the board shows scores, taken pairs and a face.
place() { # centre of card place n (1..64)
  local n=$(($1 - 1))
  echo $((30 + 100 * (n % 8) + 40)) $((30 + 90 * (n / 8) + 40))
}
for pair in "1 10" "19 28" "37 46" "55 64" "8 15" "22 29"; do
  set -- $pair
  xdotool mousemove $(place "$1") click 1
  sleep 0.3
  xdotool mousemove $(place "$2") click 1
  sleep 4
done
xdotool mousemove $(place 36) click 1
sleep 0.5
xdotool mousemove 900 700
sleep 0.3
import -window root -strip "$out/board.png"
echo "screenshots: $out/menu.png $out/board.png"
