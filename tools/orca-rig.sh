#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Plays the game with the Orca screen reader speaking Czech, as a blind player hears it, on a
# private X server: its own session bus and accessibility bus, a private PulseAudio with a null
# sink for the speech and the cues, speech-dispatcher with espeak-ng. Starts the game and Orca,
# runs the given command (a player: keys by xdotool) with DISPLAY and the buses set, then stops
# everything it started. Orca's log (its SPEECH OUTPUT lines are what the player hears) and the
# game's standard error are left in the rig's folder.
#
#   tools/orca-rig.sh [-d :131] [-o DIR] [-p PROGRAM] [-l cs|en] [-a "GAME OPTIONS"] -- COMMAND...
#
# -l sets the language of the game, of Orca and of the speech (Czech by default); -a gives the
# game more options (for example "--players 2"). The speech goes to a sink of its own, the
# game's cues to another, so that a player can tell from the speech's sink when Orca is silent.
#
# Needs the packages orca, speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng,
# at-spi2-core, pulseaudio, xvfb, x11-utils, openbox and xdotool; tools/a11y-call-times.py
# needs dbus-bin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
display=:131
out=
program=$root/build/bin/dublo
lang=cs
gameOptions=
while [[ $# -gt 0 ]]; do
    case $1 in
    -d) display=$2; shift 2 ;;
    -o) out=$2; shift 2 ;;
    -p) program=$2; shift 2 ;;
    -l) lang=$2; shift 2 ;;
    -a) gameOptions=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[[ -n $out ]] || out=$(mktemp -d /tmp/dublo-orca.XXXXXX)
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ ${DUBLO_RIG_INSIDE:-} != 1 ]]; then
    # The session bus of the rig alone; everything started inside it sees only it.
    export DUBLO_RIG_INSIDE=1
    exec dbus-run-session -- "$0" -d "$display" -o "$out" -p "$program" -l "$lang" \
        -a "$gameOptions" -- "$@"
fi

pids=()
stop() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
    done
    sleep 0.5
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
}
trap stop EXIT

export HOME=$out/home XDG_RUNTIME_DIR=$out/run XDG_CONFIG_HOME=$out/home/.config
export XDG_DATA_HOME=$out/home/.local/share
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# The language's locale, built privately where none is installed.
case $lang in
en) locale=en_GB ;;
*) locale=cs_CZ ;;
esac
if ! locale -a 2>/dev/null | grep -qix "$locale.utf-\?8"; then
    export LOCPATH=$out/locale
    mkdir -p "$LOCPATH"
    [[ -d $LOCPATH/$locale.UTF-8 ]] || localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" 2>/dev/null || true
fi
export LANG=$locale.UTF-8 LANGUAGE=$lang LC_ALL=$locale.UTF-8 DUBLO_RIG_LANG=$lang

waitFor() { # seconds, then a test command
    local limit=$1
    shift
    for ((i = 0; i < limit * 10; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "orca-rig: gave up waiting for: $*" >&2
    return 1
}

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
waitFor 10 xdpyinfo
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
pids+=($!)

mkdir -p "$out/pa"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit=yes --use-pid-file=no \
    -L "module-native-protocol-unix socket=$out/pa/native auth-anonymous=1" \
    -L "module-null-sink sink_name=nullsink rate=48000 channels=2" \
    -L "module-null-sink sink_name=cuesink rate=48000 channels=2" \
    -L "module-always-sink" >"$out/pulse.log" 2>&1 &
pids+=($!)
export PULSE_SERVER=unix:$out/pa/native
waitFor 10 pactl info
pactl set-default-sink nullsink

cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "pulse"
DefaultLanguage "$lang"
LogDir "$out"
CONF
speech-dispatcher -s -t 0 >"$out/speechd.out" 2>&1 &
pids+=($!)
waitFor 10 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
# The socket is there a moment before speech-dispatcher takes connections on it.
waitFor 20 timeout 10 spd-say -w "zkouška" || echo "orca-rig: speech-dispatcher does not speak" >&2

# The game's standard error with the time of each line, to be set beside Orca's log.
# shellcheck disable=SC2086 # the game's options are words
PULSE_SINK=cuesink QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" --lang "$lang" $gameOptions >"$out/game.out" \
    2> >(while IFS= read -r line; do printf '%s %s\n' "$(date +%T.%N)" "$line"; done >"$out/game.err") &
pids+=($!)
sleep 2
# DUBLO_ORCA_LOG=info keeps Orca's log to its speech and a few lines more, as light as Orca runs
# for a player; by default it holds everything Orca does.
if [[ ${DUBLO_ORCA_LOG:-all} == info ]]; then
    mkdir -p "$XDG_DATA_HOME/orca"
    printf 'import orca.debug\norca.debug.debugLevel = orca.debug.LEVEL_INFO\n' \
        >"$XDG_DATA_HOME/orca/orca-customizations.py"
fi
# Orca's log goes to a terminal of its own, which Python writes to line by line (a file only
# block by block): a player reading the log hears each line as soon as Orca has said it.
# Orca will not start beside another Orca of the same user anywhere on the machine (it looks for
# one with pgrep): in a process namespace of its own it sees only its own rig's.
orca='orca --debug-file=/dev/tty'
if [[ $(id -u) == 0 ]] && unshare --pid --fork --mount-proc true 2>/dev/null; then
    orca="unshare --pid --fork --mount-proc $orca"
fi
script -qfec "$orca" "$out/orca.log" >"$out/orca.out" 2>&1 &
pids+=($!)
sleep 4

export DUBLO_RIG_DIR=$out
status=0
"$@" || status=$?
sleep 2
echo "orca-rig: Orca's log and the game's standard error are in $out" >&2
exit "$status"
