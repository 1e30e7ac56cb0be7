#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The cues on the sound servers Linux desktops run, each private to this script, with a null
# sink that plays the cues' own format (22050 Hz mono 16-bit) and is recorded: PulseAudio, and
# PipeWire, spoken to natively ("pipewire-N") or through its PulseAudio service, as where its
# client library is missing ("pipewire-pulse-N"). PipeWire's graph runs at 22050 Hz (so that
# the sink plays the cues' very samples) in steps of a forced size N, so that the recording
# knows when each sample it gets is heard (the game asks for no step of its own): 512 frames
# (23.2 ms) is the step of PipeWire's default quantum, 1024 frames at 44.1 kHz, and of many
# virtual machines' (the same at 48 kHz is 21.3 ms); 1024 frames twice it; 256 half of it.
# Each with the machine as it is and with six busy processes beside it (a load of about 8 on
# two cores, as a parallel build gives). cue_figures tells, for each:
# cues heard whole, dropouts, end of the sound to the play's return, play to the sound's
# start, and the wake-ups while idle.
# Usage: bench/media/sound_figures.sh [BUILD_DIR] [CUES]   (default: build, 100)
# Needs pulseaudio, pulseaudio-utils, pipewire, pipewire-pulse, pipewire-bin, wireplumber and
# dbus-daemon. DUBLO_FIGURES_SERVERS="pulseaudio pipewire-512" picks the servers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cues=${2:-100}
figures=$build/bench/media/cue_figures
[ -x "$figures" ] || { echo "sound_figures.sh: $figures is not built" >&2; exit 1; }

work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run PIPEWIRE_RUNTIME_DIR=$work/run HOME=$work

wait_for() { # a socket
    for _ in $(seq 100); do [ -S "$1" ] && pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "sound_figures.sh: no server at $1" >&2
    return 1
}

measure() { # label [cue_figures options]
    local label=$1 busy=()
    shift
    for load in idle busy; do
        if [ "$load" = busy ]; then
            for _ in 1 2 3 4 5 6; do
                yes >/dev/null &
                busy+=($!)
            done
        fi
        echo "== $label, $load (load average $(cut -d' ' -f1-3 /proc/loadavg))"
        local before
        before=$(overruns)
        PIPEWIRE_RUNTIME_DIR=$game_pipewire "$figures" "$root/assets/sounds" --cues "$cues" "$@"
        [ "$label" = "${label#PipeWire}" ] ||
            echo "steps the server's graph could not fill in time (its log): $(($(overruns) - before))"
        for pid in "${busy[@]}"; do kill "$pid"; done
        busy=()
    done
}

# PipeWire's lines of a node too slow for its step or of its driver's overrun, so far.
overruns() {
    cat "$work"/pipewire.log 2>/dev/null | grep -c -e 'client too slow' -e 'XRun' || true
}

null_sink() {
    pactl load-module module-null-sink sink_name=nullsink format=s16le channels=1 rate=22050 \
        >/dev/null
    pactl set-default-sink nullsink
}

stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
}

default_servers="pulseaudio pipewire-512 pipewire-1024 pipewire-pulse-512"
for server in ${DUBLO_FIGURES_SERVERS:-$default_servers}; do
    case $server in
    pulseaudio)
        export PULSE_SERVER=unix:$work/pa-native
        game_pipewire=$work/none
        pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit=yes \
            --use-pid-file=no -F /dev/null \
            -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pa-native" \
            >"$work/pulseaudio.log" 2>&1 &
        pids+=($!)
        wait_for "$work/pa-native"
        null_sink
        measure "PulseAudio $(pulseaudio --version | cut -d' ' -f2)"
        ;;
    pipewire-*)
        dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
        pids+=("$(cat "$work/bus.pid")")
        export DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
        export PULSE_SERVER=unix:$work/run/pulse/native
        # At its level "info" PipeWire tells each step a node was too slow for.
        PIPEWIRE_DEBUG=3 pipewire >"$work/pipewire.log" 2>&1 & pids+=($!)
        sleep 0.5
        wireplumber >"$work/wireplumber.log" 2>&1 & pids+=($!)
        pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 & pids+=($!)
        wait_for "$work/run/pulse/native"
        null_sink
        # The graph at the cues' rate, so that the sink plays their very samples.
        pw-metadata -n settings 0 clock.force-rate 22050 >/dev/null
        label="PipeWire $(pipewire --version | sed -n 's/.*libpipewire //p' | head -n 1)"
        step=${server##*-}
        # The game finds PipeWire's own socket, or not, and then speaks to its PulseAudio
        # service.
        if [[ $server == pipewire-pulse-* ]]; then
            game_pipewire=$work/none
            label="$label via pipewire-pulse"
        else
            game_pipewire=$work/run
            label="$label native"
        fi
        pw-metadata -n settings 0 clock.force-quantum "$step" >/dev/null
        measure "$label, quantum $step frames at 22050 Hz" --piece 25 --step "$step" \
            --server-log "$work/pipewire.log"
        ;;
    esac
    stop_all
    rm -rf "${work:?}/run/"*
done
