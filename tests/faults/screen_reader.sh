#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# A game played by keys as a blind player plays it, without a screen reader but with what one
# listens to: the accessibility bus (at-spi-bus-launcher) on a session bus of its own, the
# program on a private X server with a window manager. screen_reader.py plays a whole game at
# level "Amater" from the notifications the game sends (what Orca speaks), checks their Czech
# texts for a card turned, a miss, the computer's turn, a pair, a score and the end, and reads
# the second card of a miss while its cue plays: the program answers the bus during a cue.
# Run as: screen_reader.sh <folder with the program and its wave files>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private_x.sh"

bin=${1:?folder of the program}
for tool in Xvfb xdotool openbox sox dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || {
    echo "screen_reader.sh: needs $tool (scripts/install-deps.sh installs it)"
    exit 77
  }
done
# Debian's Python, which has pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || {
  echo "screen_reader.sh: needs python3-pyatspi (scripts/install-deps.sh installs it)"
  exit 77
}

# A session bus of its own, and a runtime folder of its own for everything started on it: the
# accessibility bus's socket lies there.
if [ -z "${DUBLO_SCREEN_READER_WORK:-}" ]; then
  DUBLO_SCREEN_READER_WORK=$(mktemp -d)
  export DUBLO_SCREEN_READER_WORK XDG_RUNTIME_DIR=$DUBLO_SCREEN_READER_WORK/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-run-session -- "$0" "$@"
  status=$?
  rm -rf "$DUBLO_SCREEN_READER_WORK"
  exit "$status"
fi

work=$DUBLO_SCREEN_READER_WORK
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

start_private_x
openbox >/dev/null 2>&1 &
pids+=($!)
# The accessibility bus, started by the session bus when first asked for (at-spi-bus-launcher).
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    2>/dev/null | grep -q unix
}
until_true 30 a11y_bus || { echo "FAIL: no accessibility bus"; exit 1; }

# Short cues keep the game quick; the player's miss lasts 1.5 s, long enough to be asked
# about its cards while it plays.
mkdir -p "$work/home"
cp "$bin/dublo" "$work/"
for wave in "$bin"/*.wav; do
  sox "$wave" "$work/$(basename "$wave")" trim 0 0.1
done
sox "$bin/no.wav" "$work/no.wav" trim 0 0.1 pad 0 1.4

# The player listens first, as a screen reader is there before the game starts.
DUBLO_SCREEN_READER_LISTENING="$work/listening" "$python" "$here/screen_reader.py" &
player=$!
pids+=($player)
until_true 60 test -e "$work/listening" || { echo "FAIL: the player never listened"; exit 1; }
HOME="$work/home" PULSE_SERVER=unix:/nonexistent \
  PIPEWIRE_RUNTIME_DIR=/nonexistent QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$work/dublo" --lang cs >"$work/out" 2>"$work/err" &
game=$!
pids+=($game)

wait "$player"
status=$?
if [ "$status" != 0 ]; then
  if kill -0 "$game" 2>/dev/null; then
    echo "screen_reader.sh: the game was still running"
  else
    wait "$game"
    echo "screen_reader.sh: the game had ended with status $?"
  fi
  echo "screen_reader.sh: the game's standard error:"
  cat "$work/err"
fi
# Qt gives a key's round trip through the accessibility registry 100 ms; a busy machine may
# take longer, and the key then goes on all the same. Told, not failed.
if grep -q "NoReply" "$work/err"; then
  echo "screen_reader.sh: $(grep -c NoReply "$work/err") keys went on without the registry's answer"
fi
exit "$status"
