#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The cues on the sound servers Linux desktops run, each private to this script, with a null
# sink that is recorded: PulseAudio, and PipeWire, spoken to natively ("pipewire-…") or through
# its PulseAudio service, as where its client library is missing ("pipewire-pulse-…").
# PipeWire as a desktop runs it ("-default": its graph at its own rate, 48 kHz, in its default
# step, 1024 frames or 21.3 ms; the game asks for no step of its own), at a step of 2048 frames
# ("-2048", 42.7 ms: what another program asking for 100 ms brings, a music player), or at a
# forced size N at the cues' rate ("-N", 22050 Hz, where the sink plays the cues' very samples).
# The recording knows the step, and so when each sample it gets is heard. Where the graph runs
# at its own rate, the cues are resampled on their way and back into the recording, and are told
# there by their level (cue_figures --resampled). The 2048 row also plays cues by a fresh paplay,
# the server's own client, beside the game's: how soon a stream can sound there at all. Each
# with the machine as it is and with six busy processes beside it (a load of about 8 on two
# cores, as a parallel build gives). cue_figures tells, for each: cues heard whole, dropouts,
# end of the sound to the play's return, play to the sound's start (median, 95 %, max), the
# first cue's, and the wake-ups while idle.
# Usage: bench/media/sound_figures.sh [BUILD_DIR] [CUES]   (default: build, 200)
# Needs pulseaudio, pulseaudio-utils, pipewire, pipewire-pulse, pipewire-bin, wireplumber and
# dbus-daemon. DUBLO_FIGURES_SERVERS="pulseaudio pipewire-default" picks the servers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cues=${2:-200}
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

null_sink() { # [rate]
    pactl load-module module-null-sink sink_name=nullsink format=s16le channels=1 \
        "rate=${1:-22050}" >/dev/null
    pactl set-default-sink nullsink
}

stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
}

default_servers="pulseaudio pipewire-default pipewire-2048 pipewire-pulse-default"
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
        options=(--piece 25 --server-log "$work/pipewire.log")
        if [ "$step" = default ] || [ "$step" = 2048 ]; then
            # The graph at its own rate and the sink at it; the recording, at the cues' rate,
            # knows the step by as many of its own samples.
            null_sink 48000
            quantum=1024
            if [ "$step" = 2048 ]; then
                quantum=2048
                pw-metadata -n settings 0 clock.force-quantum 2048 >/dev/null
                options+=(--paplay 40)
            fi
            options+=(--resampled 1 --step $((quantum * 22050 / 48000)))
            label="$label, quantum $quantum frames at 48 kHz"
            [ "$step" = 2048 ] || label="$label (its default)"
        else
            null_sink
            # The graph at the cues' rate, so that the sink plays their very samples.
            pw-metadata -n settings 0 clock.force-rate 22050 >/dev/null
            pw-metadata -n settings 0 clock.force-quantum "$step" >/dev/null
            options+=(--step "$step")
            label="$label, quantum $step frames at 22050 Hz"
        fi
        measure "$label" "${options[@]}"
        ;;
    esac
    stop_all
    rm -rf "${work:?}/run/"*
done
