#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program's start with 10,000 games in its records against a start with none, in one run
# on a private X server: process start to the notice on the screen (screen_probe), starts
# taken in turn, the median of each and their ratio.
# Usage: bench/screens/records_start.sh [BUILD_DIR] [DISPLAY_NUMBER]   (default build, 223)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
display=:${2:-223}
starts=${DUBLO_MEASURE_STARTS:-15}
probe=$build/bench/screens/screen_probe
game=$build/bin/dublo
work=$(mktemp -d)
Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
mkdir -p "$work/none/data" "$work/full/data/dublo" "$work/run"
chmod 700 "$work/run"
QT_QPA_PLATFORM=offscreen "$build/bench/screens/records_page_bench" --write \
  "$work/full/data/dublo/records"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
none=()
full=()
for ((i = 0; i < starts; ++i)); do
  for kind in none full; do
    read -r ms pid < <(DISPLAY=$display HOME=$work/$kind XDG_DATA_HOME=$work/$kind/data \
      XDG_RUNTIME_DIR=$work/run PULSE_SERVER=unix:/nonexistent "$probe" start 512 384 "$game")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$kind" = none ]; then none+=("$ms"); else full+=("$ms"); fi
  done
done
a=$(printf '%s\n' "${none[@]}" | median)
b=$(printf '%s\n' "${full[@]}" | median)
echo "start to the notice, no records: median $a ms; 10,000 games: median $b ms; ratio" \
  "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')"
