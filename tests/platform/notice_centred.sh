#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The notice stands in the middle of the screen by its whole frame, the window manager's title
# bar included (within a pixel: an odd height has no middle), on a private X server with a
# window manager (Xvfb, openbox, xdotool and xprop; skipped without them).
# Run as: notice_centred.sh <the program>
set -uo pipefail
. "$(dirname "$0")/../faults/private_x.sh"

program=$(realpath "${1:?the program}")
for tool in Xvfb xdotool openbox xwininfo xprop; do
  command -v "$tool" >/dev/null || {
    echo "notice_centred.sh: needs Xvfb, xdotool, openbox and x11-utils (scripts/install-deps.sh)"
    exit 77
  }
done

work=$(mktemp -d)
xvfb= openbox= pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$openbox" ] && kill "$openbox" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_private_x
mkdir -m 700 "$work/run"
HOME="$work" openbox --config-file /dev/null >/dev/null 2>&1 &
openbox=$!
# Up once it lists what it supports, the question about frames among it.
wm_up() { xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS; }
until_true 10 wm_up || {
  echo "FAIL: openbox did not come up"
  exit 1
}

(cd "$work" && exec env HOME="$work" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER=unix:/nonexistent \
  LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C "$program") &
pid=$!
frame() { # the notice's client area and the frame's extents, once the window manager framed it
  local window
  window=$(xdotool search --onlyvisible --pid "$pid" --name 'rozli' 2>/dev/null | head -1)
  [ -n "$window" ] || return 1
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  [ -n "$extents" ] || return 1
  area=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
}
until_true 20 frame || {
  echo "FAIL: the notice never came up framed"
  exit 1
}
# A window manager may move a window once more as it settles: the place a moment later counts.
sleep 0.5
frame
read -r x y w h <<<"$area"
read -r left right top bottom <<<"$extents"
read -r sw sh < <(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
# Twice the frame's middle against the screen's: whole pixels.
dx=$((2 * (x - left) + left + w + right - sw))
dy=$((2 * (y - top) + top + h + bottom - sh))
echo "client area ${w}x${h}+${x}+${y}, frame $left $right $top $bottom, off the middle by $dx/2, $dy/2 px"
if [ "${dx#-}" -gt 1 ] || [ "${dy#-}" -gt 1 ]; then
  echo "FAIL: the notice's frame is not in the middle of the screen"
  exit 1
fi
echo "PASS"
