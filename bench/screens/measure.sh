#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Measures the game on a private X server against the plainest Qt Widgets window, in the
# same run on the same machine:
#   - start: process start to the first window on the screen (median of several starts); also
#     for the notice's content built in plain Qt (notice_window), which tells how much of
#     the game's start the notice's text and frame cost in Qt itself
#   - memory: resident set at the notice and with the board up, against the yardstick
#     window up
#   - wake-ups: context switches a second, summed over all of a program's threads, while it
#     sits idle on each screen for 10 s (the notice, the menu with the help line not running,
#     the menu after the help line has gone by, the level window, the board between turns)
#   - click: a click on a covered card to the card painted on the screen (median); the first
#     card of a turn is painted by the event loop, the second one right before its cue
# Usage: bench/screens/measure.sh [BUILD_DIR]   (default: build). Needs Xvfb.
# DUBLO_MEASURE_SCREEN=3840x2160 measures on a screen of that size (default 1024x768).
# DUBLO_MEASURE_THREADS=1 also lists, on stderr, which threads woke up on each screen.
# DUBLO_MEASURE_ONLY=start measures the start alone (and against the notice content).
# DUBLO_MEASURE_BUSY=N runs N busy processes (`yes`) beside everything measured, as a parallel
# build loads a player's machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
probe=$build/bench/screens/screen_probe
yardstick=$build/bench/screens/trivial_window
content=$build/bench/screens/notice_window
game=$build/bin/dublo
starts=${DUBLO_MEASURE_STARTS:-10}
idle=${DUBLO_MEASURE_IDLE:-10}
screen=${DUBLO_MEASURE_SCREEN:-1024x768}
for needed in "$probe" "$yardstick" "$game"; do
    [ -x "$needed" ] || { echo "measure.sh: $needed is not built" >&2; exit 1; }
done

runtime=$(mktemp -d)
display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 "${screen}x24" -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
running=()
finish() {
    for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$runtime"
}
trap finish EXIT
export DISPLAY=$display PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
for _ in $(seq "${DUBLO_MEASURE_BUSY:-0}"); do
    yes >/dev/null &
    running+=("$!")
done

stop() { # ends a program this script started, and waits until its window is gone
    kill "$1" 2>/dev/null || true
    while kill -0 "$1" 2>/dev/null; do sleep 0.05; done
    sleep 0.3
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# Context switches so far of each thread of process $1: "tid name count" per line.
switches() {
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" '/^Name:/ { name = $2 } /ctxt_switches/ { n += $2 }
            END { if (name != "") print tid, name, n }' "$task/status" 2>/dev/null || true
    done
}
# Wake-ups a second of process $1 over $idle seconds, summed over its threads; a thread
# born meanwhile counts from zero. $2 names the screen for the thread list.
wakeups() {
    local before after
    before=$(switches "$1")
    sleep "$idle"
    after=$(switches "$1")
    awk -v seconds="$idle" -v screen="$2" -v verbose="${DUBLO_MEASURE_THREADS:-0}" '
        NR == FNR { was[$1] = $3; next }
        { d = $3 - was[$1]; total += d; if (d > 0) woke = woke " " $2 "(" $1 ")=" d }
        END {
            if (verbose == 1) printf "%s:%s\n", screen, (woke == "" ? " none" : woke) > "/dev/stderr"
            printf "%.1f\n", total / seconds
        }' <(echo "$before") <(echo "$after")
}
# The full-screen windows show their 1024 x 768 design scaled to fit the screen, centred;
# the notice stands in the middle of the screen at its own size (the yardstick window always
# at the same place, where the notice stands on a 1024 x 768 screen).
stage() { # design X Y [SIZE] -> screen X Y [SIZE]
    awk -v s="$screen" -v x="$1" -v y="$2" -v n="${3:-0}" 'BEGIN {
        split(s, d, "x"); k = d[1] / 1024; if (d[2] / 768 < k) k = d[2] / 768
        ox = int((d[1] - int(1024 * k + 0.5)) / 2); oy = int((d[2] - int(768 * k + 0.5)) / 2)
        printf "%d %d", ox + int(x * k + 0.5), oy + int(y * k + 0.5)
        if (n) printf " %d", int(n * k + 0.5); printf "\n" }'
}
centred() { # a point of a 1024 x 768 screen's middle, on this screen's middle
    awk -v s="$screen" -v x="$1" -v y="$2" 'BEGIN {
        split(s, d, "x"); printf "%d %d\n", x - 512 + d[1] / 2, y - 384 + d[2] / 2 }'
}
place() { # left, top and size of card place n on the screen
    stage $((30 + 100 * (($1 - 1) % 8))) $((30 + 90 * (($1 - 1) / 8))) 80
}

# Start to first window: both first windows stand in the middle of the screen.
game_starts=() yardstick_starts=() content_starts=()
for _ in $(seq "$starts"); do
    read -r ms pid < <("$probe" start $(centred 512 384) "$game"); stop "$pid"; game_starts+=("$ms")
    read -r ms pid < <("$probe" start 512 384 "$yardstick"); stop "$pid"; yardstick_starts+=("$ms")
    if [ -x "$content" ]; then
        read -r ms pid < <("$probe" start 512 384 "$content"); stop "$pid"; content_starts+=("$ms")
    fi
done

if [ "${DUBLO_MEASURE_ONLY:-}" = start ]; then
    awk -v n="$starts" -v gs="$(printf '%s\n' "${game_starts[@]}" | median)" \
        -v ys="$(printf '%s\n' "${yardstick_starts[@]}" | median)" \
        -v cs="$(printf '%s\n' "${content_starts[@]:-0}" | median)" 'BEGIN {
        printf "%-44s %12s %12s %7s\n", "measure", "game", "yardstick", "ratio"
        printf "%-44s %12.1f %12.1f %7.2f\n", "start to first window, ms (median of " n ")", gs, ys, gs / ys
        if (cs > 0) printf "%-44s %12.1f %12.1f %7.2f\n", "  against the notice content in plain Qt", gs, cs, gs / cs
    }'
    exit 0
fi

# The yardstick: memory with its window up, then clicks on its picture.
read -r _ pid < <("$probe" start 512 384 "$yardstick"); running+=("$pid")
sleep 1
yardstick_rss=$(rss "$pid")
yardstick_idle=$(wakeups "$pid" yardstick)
yardstick_clicks=()
for _ in $(seq 20); do
    yardstick_clicks+=("$("$probe" click 355 258 80 80)")
    sleep 0.1
done
stop "$pid"

# The game: notice "Ne", menu ("Nápověda" once the menu has been measured), "Nová hra",
# level "Amatér", then the board.
read -r _ pid < <("$probe" start $(centred 512 384) "$game"); running+=("$pid")
sleep 1
notice_rss=$(rss "$pid")
notice_idle=$(wakeups "$pid" notice)
"$probe" tap $(centred 510 513); sleep 2
menu_idle=$(wakeups "$pid" menu)
"$probe" tap $(stage 470 440); sleep 10 # the cue, then the line runs out of sight in about 6 s
help_idle=$(wakeups "$pid" "menu after the help line")
"$probe" tap $(stage 470 210); sleep 3
level_idle=$(wakeups "$pid" level)
"$probe" tap $(stage 470 238); sleep 3
game_rss=$(rss "$pid")
first_cards=() second_cards=()
for turn in 1 2 3 4 5 6 7 8; do
    read -r x y size < <(place $((turn * 8 - 7)))
    ms=$("$probe" click "$x" "$y" "$size" "$size" 2>/dev/null) && first_cards+=("$ms")
    read -r x y size < <(place $((turn * 8 - 4)))
    ms=$("$probe" click "$x" "$y" "$size" "$size" 2>/dev/null) && second_cards+=("$ms")
    sleep 6 # the cue, the computer's turn and its cues
done
board_idle=$(wakeups "$pid" "board between turns")
stop "$pid"

g_start=$(printf '%s\n' "${game_starts[@]}" | median)
y_start=$(printf '%s\n' "${yardstick_starts[@]}" | median)
c_start=0
if [ "${#content_starts[@]}" -gt 0 ]; then
    c_start=$(printf '%s\n' "${content_starts[@]}" | median)
fi
g_first=$(printf '%s\n' "${first_cards[@]}" | median)
g_second=$(printf '%s\n' "${second_cards[@]}" | median)
y_click=$(printf '%s\n' "${yardstick_clicks[@]}" | median)
awk -v gs="$g_start" -v ys="$y_start" -v gr="$game_rss" -v yr="$yardstick_rss" \
    -v gf="$g_first" -v g2="$g_second" -v yc="$y_click" -v n="$starts" \
    -v nf="${#first_cards[@]}" -v n2="${#second_cards[@]}" -v nr="$notice_rss" \
    -v yi="$yardstick_idle" -v ni="$notice_idle" -v mi="$menu_idle" -v hi="$help_idle" \
    -v li="$level_idle" -v bi="$board_idle" -v secs="$idle" -v cs="$c_start" 'BEGIN {
    printf "%-44s %12s %12s %7s\n", "measure", "game", "yardstick", "ratio"
    printf "%-44s %12.1f %12.1f %7.2f\n", "start to first window, ms (median of " n ")", gs, ys, gs / ys
    if (cs > 0) printf "%-44s %12.1f %12.1f %7.2f\n", "  against the notice content in plain Qt", gs, cs, gs / cs
    printf "%-44s %12d %12d %7.2f\n", "resident memory, KiB (notice up)", nr, yr, nr / yr
    printf "%-44s %12d %12d %7.2f\n", "resident memory, KiB (board up)", gr, yr, gr / yr
    printf "%-44s %12.1f %12.1f\n", "wake-ups/s over " secs " s: notice", ni, yi
    printf "%-44s %12.1f\n", "wake-ups/s: menu, help line not running", mi
    printf "%-44s %12.1f\n", "wake-ups/s: menu, help line gone by", hi
    printf "%-44s %12.1f\n", "wake-ups/s: level window", li
    printf "%-44s %12.1f\n", "wake-ups/s: board between turns", bi
    printf "%-44s %12.2f %12.2f %7.2f\n", "click to card painted, ms (first card, " nf ")", gf, yc, gf / yc
    printf "%-44s %12.2f %12.2f %7.2f\n", "click to card painted, ms (second card, " n2 ")", g2, yc, g2 / yc
}'
