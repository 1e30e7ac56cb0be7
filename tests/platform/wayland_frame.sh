#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Starts weston's headless compositor (pixman renderer, screenshots allowed) on a socket of
# its own, runs the probe given as $1 on it (with the arguments after it), and stops the
# compositor again.
set -euo pipefail
probe=$1
shift
work=$(mktemp -d)
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
socket=dublo-frame-$$
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --use-pixman --debug \
  --shell=desktop-shell.so --width=640 --height=480 --socket="$socket" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$work/runtime/$socket" ] && break
  sleep 0.05
done
if [ ! -S "$work/runtime/$socket" ]; then
  cat "$work/weston.log" >&2
  exit 1
fi
cd "$work"
env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  "$probe" "$@"
