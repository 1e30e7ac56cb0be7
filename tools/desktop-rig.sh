#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Runs the game under one desktop on a private Xvfb screen of 1920 x 1080, with its own session
# and accessibility buses, and a player command against it (tools/desktop-play.py plays whole
# games by keys and checks the one game window). The Wayland compositors run nested in the Xvfb
# screen, so that xdotool's keys reach the game through them and the screen can be grabbed.
#
#   tools/desktop-rig.sh [-d :41] [-o DIR] [-p PROGRAM] DESKTOP MODE -- COMMAND...
#
# DESKTOP: openbox (X11), weston (Wayland, x11 backend), mutter (GNOME's, Wayland),
# mutter-x (the game on mutter's Xwayland), kwin (KWin's Wayland). MODE: window or fullscreen,
# the game's --window or --fullscreen. The player gets RIG_OUT (the folder: the game's standard
# error, with WAYLAND_DEBUG's lines on Wayland, the compositor's log, desktop.png of the bare
# desktop), RIG_DESKTOP, RIG_MODE, RIG_GAME_X and RIG_GAME_XAUTHORITY (the game's X display, on
# X11 and Xwayland) and RIG_GAME_PID; DISPLAY is the Xvfb screen.
#
# Needs xvfb, xdotool, x11-utils, imagemagick, at-spi2-core, python3-pyatspi and the desktop's
# package: openbox, weston, mutter (with xwayland for mutter-x) or kwin-wayland. kwin_wayland
# carries a file capability that a container may refuse: the rig then runs a copy without it.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
display=:41
out=
program=$root/build/bin/dublo
while [[ $# -gt 0 ]]; do
    case $1 in
    -d) display=$2; shift 2 ;;
    -o) out=$2; shift 2 ;;
    -p) program=$2; shift 2 ;;
    *) break ;;
    esac
done
desktop=${1:?desktop}
mode=${2:?mode}
shift 2
[[ ${1:-} == -- ]] && shift
[[ -n $out ]] || out=$(mktemp -d /tmp/dublo-desktop.XXXXXX)
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ ${DUBLO_RIG_INSIDE:-} != 1 ]]; then
    export DUBLO_RIG_INSIDE=1
    exec dbus-run-session -- "$0" -d "$display" -o "$out" -p "$program" "$desktop" "$mode" -- "$@"
fi

pids=()
stop() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    sleep 1
    for i in "${pids[@]}"; do
        kill -9 "$i" 2>/dev/null || true
    done
}
trap stop EXIT

export HOME=$out/home XDG_RUNTIME_DIR=$out/run XDG_CONFIG_HOME=$out/home/.config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
socket=dublo-rig-${display#:}

# A white root, so that the black game window stands out on the bare X11 desktop.
Xvfb "$display" -screen 0 1920x1080x24 -wr -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

game_env=()
game_x=
case $desktop in
openbox)
    openbox >"$out/desktop.log" 2>&1 &
    pids+=($!)
    game_env=(QT_QPA_PLATFORM=xcb DISPLAY="$display")
    game_x=$display
    ;;
weston)
    cat >"$out/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff205080
locking=false
INI
    weston --backend=x11-backend.so --socket="$socket" --width=1920 --height=1080 \
        --config="$out/weston.ini" >"$out/desktop.log" 2>&1 &
    pids+=($!)
    game_env=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1)
    ;;
mutter | mutter-x)
    no_x11=(--no-x11)
    [[ $desktop == mutter-x ]] && no_x11=()
    # The command after -- runs once the compositor is up, with DISPLAY and XAUTHORITY set for
    # its Xwayland.
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1920x1080 mutter --wayland --nested "${no_x11[@]}" \
        --wayland-display="$socket" -- \
        sh -c 'echo "$DISPLAY $XAUTHORITY" >"$0.new"; mv "$0.new" "$0"; exec sleep infinity' \
        "$out/xwayland" >"$out/desktop.log" 2>&1 &
    pids+=($!)
    if [[ $desktop == mutter-x ]]; then
        for _ in $(seq 200); do [[ -s $out/xwayland ]] && break; sleep 0.1; done
        read -r game_x xauthority <"$out/xwayland"
        export XAUTHORITY_GAME=$xauthority
        game_env=(QT_QPA_PLATFORM=xcb DISPLAY="$game_x" XAUTHORITY="$xauthority")
    else
        game_env=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1)
    fi
    ;;
kwin)
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version >/dev/null 2>&1; then
        cp "$kwin" "$out/kwin_wayland"
        kwin=$out/kwin_wayland
    fi
    # The player asks KWin for its windows by a script whose print() goes to this log.
    QT_LOGGING_RULES="kwin_scripting.debug=true" "$kwin" --x11-display "$display" \
        --socket "$socket" --width 1920 --height 1080 >"$out/desktop.log" 2>&1 &
    pids+=($!)
    game_env=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1)
    ;;
*)
    echo "desktop-rig: no desktop $desktop" >&2
    exit 2
    ;;
esac
sleep 4
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
pids+=($!)
sleep 1

# The pointer in a corner, off the game's hot spots; the bare desktop, to find the window on.
xdotool mousemove 1919 1079
sleep 0.5
import -window root "$out/desktop.png"

env "${game_env[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PULSE_SERVER=unix:/nonexistent \
    PIPEWIRE_RUNTIME_DIR=/nonexistent "$program" --lang cs --"$mode" >"$out/game.out" \
    2>"$out/game.err" &
game=$!
pids+=($game)

export RIG_OUT=$out RIG_DESKTOP=$desktop RIG_MODE=$mode RIG_GAME_X=$game_x RIG_GAME_PID=$game
export RIG_GAME_XAUTHORITY=${XAUTHORITY_GAME:-}
status=0
"$@" || status=$?
echo "desktop-rig: the shots, the report and the logs are in $out" >&2
exit "$status"
