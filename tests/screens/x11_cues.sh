#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Runs x11_cues_probe for TURNS computer turns on a private X server, with openbox as its window
# manager or none, beside six busy processes (the machine of a player who runs other work).
# Run as: x11_cues.sh <the probe> openbox|none TURNS
set -uo pipefail
. "$(dirname "$0")/../faults/private_x.sh"

probe=$(realpath "${1:?the probe}")
manager=${2:?openbox or none}
turns=${3:-300}
for tool in Xvfb $([ "$manager" = openbox ] && echo openbox); do
  command -v "$tool" >/dev/null || {
    echo "x11_cues.sh: needs Xvfb and openbox (scripts/install-deps.sh)"
    exit 77
  }
done

work=$(mktemp -d)
xvfb= openbox= busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$openbox" ] && kill "$openbox" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_private_x
if [ "$manager" = openbox ]; then
  # No mouse bindings: openbox would hold the pointer at each press on a window, to focus and
  # raise it, and a faked motion sent behind the press would move it before openbox lets the
  # press through.
  printf '%s\n' '<?xml version="1.0"?>' \
    '<openbox_config xmlns="http://openbox.org/3.4/rc"><mouse></mouse></openbox_config>' \
    >"$work/rc.xml"
  HOME="$work" openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
  openbox=$!
  sleep 0.5
fi
for _ in 1 2 3 4 5 6; do
  yes >/dev/null &
  busy+=($!)
done
QT_QPA_PLATFORM=xcb "$probe" "$turns"
