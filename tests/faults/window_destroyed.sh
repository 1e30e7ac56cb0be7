#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# One of the program's windows destroyed by another program, outright (XDestroyWindow, as
# `xdotool windowclose` does), not asked to close: the game ends within a few seconds with
# status 0 and leaves no process behind. On a private X server with a window manager (Xvfb,
# openbox), one run per screen: the notice, and the game window on the main menu, on the level
# screen and on the board.
# Run as: window_destroyed.sh <the program>
set -uo pipefail
. "$(dirname "$0")/private_x.sh"

program=$(realpath "${1:?the program}")
for tool in Xvfb xdotool openbox import; do
  command -v "$tool" >/dev/null || {
    echo "window_destroyed.sh: needs Xvfb, xdotool, openbox and ImageMagick (scripts/install-deps.sh)"
    exit 77
  }
done

work=$(mktemp -d)
xvfb= openbox=
cleanup() {
  [ -n "$openbox" ] && kill "$openbox" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

start_private_x
mkdir -m 700 "$work/run"
HOME="$work" openbox --config-file /dev/null >/dev/null 2>&1 &
openbox=$!

# The program's visible windows named like $1. xdotool gives up when a window vanishes while
# it looks (the window manager's frames come and go): it is asked again.
search() { until_true 20 xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null; }
click() { xdotool mousemove "$1" "$2" click 1; }

# The ways to each screen, as a player takes them; each prints the X id of the window. The
# screen positions are pixels of the 1024 x 768 screen: the menu picture lies at 310, 130.
notice() { search 'rozli'; }
menu() {
  local window
  window=$(notice) || return 1
  xdotool mousemove --window "$window" 185 285 click 1 # "Ne"
  window=$(search '^Dublo$') || return 1
  until_true 30 shows menu && echo "$window"
}
level() {
  local window
  window=$(menu) || return 1
  click 495 207 # "Nová hra"
  until_true 30 shows level && echo "$window"
}
board() {
  local window
  window=$(level) || return 1
  click 470 238 # "Amatér"
  until_true 30 shows board && echo "$window"
}

for row in notice menu level board; do
  # The game in Czech, whatever the locale, as the screens are told apart by their pixels.
  (cd "$work" && exec env HOME="$work" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER=unix:/nonexistent \
    LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C "$program" 2>>"$work/stderr") &
  pid=$!
  began=$(date +%s%N)
  if window=$($row) && [ -n "$window" ]; then
    began=$(date +%s%N)
    xdotool windowclose "$window"
    until_true 5 eval '! kill -0 "$pid" 2>/dev/null'
  else
    fail "$row: the window never came up"
  fi
  if kill -0 "$pid" 2>/dev/null; then
    fail "$row: still running after its window was destroyed"
    kill -KILL "$pid"
    wait "$pid"
  else
    wait "$pid"
    status=$?
    [ "$status" = 0 ] || fail "$row: ended with status $status"
    echo "$row destroyed: status $status after $((($(date +%s%N) - began) / 1000000)) ms"
  fi
done

if grep -qiE 'sanitizer|runtime error|segmentation|abort' "$work/stderr"; then
  fail "stderr: $(cat "$work/stderr")"
fi
echo "stderr of all runs:"
sort "$work/stderr" | uniq -c
[ "$failures" = 0 ]
