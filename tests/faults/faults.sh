#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program under faults, played by mouse and keys on a private X server (Xvfb, xdotool),
# installed in a folder whose path has spaces and Czech letters:
#   - SIGTERM and SIGINT while a cue plays: it ends at once, by the signal;
#   - every wave file missing, and the wave files unreadable: the game goes on from the menu
#     to the board and back, and ends by "Konec";
#   - no audio device: the same;
#   - two copies at once: both run and both end by "Konec".
# Never a crash, never a hang, and no file written anywhere it could write.
# Run as: faults.sh <folder with the program and its wave files>
set -uo pipefail

bin=${1:?folder of the program}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
  echo "faults.sh: needs Xvfb and xdotool (scripts/install-deps.sh installs them)"
  exit 77
}

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  chmod -R u+rwX "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A private X server of 1024 x 768 on a free display number. -noreset: by default Xvfb
# resets when its last client leaves, and a connection made meanwhile (the next copy, an
# xdotool) fails with "Can't open display".
for n in $(shuf -i 100-999 -n 50); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -ac -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The install folder: the program and its wave files, as `cmake --install` lays them out.
install="$work/Hra pexeso – ěščřžýáíé ŮÚ"
mkdir -p "$install" "$work/home" "$work/cwd" "$work/run"
chmod 700 "$work/run"
cp "$bin/dublo" "$bin"/*.wav "$install/"

# "\novahra.wav" made 3 s long (8 kHz, 8-bit silence), so that a signal surely comes mid-cue.
wave() { # seconds file
  local bytes=$(($1 * 8000))
  le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
  {
    printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16
    printf '\x01\x00\x01\x00'; le32 8000; le32 8000; printf '\x01\x00\x08\x00'
    printf 'data'; le32 "$bytes"
    head -c "$bytes" /dev/zero | tr '\0' '\200'
  } >"$2"
}
wave 3 "$install/novahra.wav"

# Where the program may write if it wrote anything: its folder, HOME, the working folder,
# the runtime folder. All must stay as they are.
# XDG_RUNTIME_DIR is always set here. Without it, Qt itself makes /tmp/runtime-$USER (mode
# 700) and says so on stderr: QGuiApplication's platform setup asks for
# QStandardPaths::locate(RuntimeLocation, "flatpak-info") to learn whether it runs in a
# Flatpak sandbox, for every platform plugin, before any code of the game runs. That is the
# fallback the XDG base directory rules ask of a program without a runtime folder; the game
# makes no such call of its own.
snapshot() {
  find "$install" "$work/home" "$work/cwd" "$work/run" \
    -type d -printf '%p/\n' -o -printf '%p %s %T@\n' | sort
}

pid=
start() { # [env assignments …]: starts one copy in the background; its pid in $pid
  (cd "$work/cwd" && exec env --default-signal=INT,TERM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/run" PULSE_SERVER=unix:/nonexistent "$@" "$install/dublo" \
    2>>"$work/stderr") &
  pid=$!
}
# The notice, found by its title, answered "Ne" (its button at 150..221 x 270..301).
notice_ne() {
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$1" --name 'rozli') || return 1
  xdotool mousemove --window "${window%%$'\n'*}" 185 285 click 1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1.5}"; }
# The full-screen windows on the screen, by X window id.
shown() { xdotool search --onlyvisible --pid "$1" --name '^Form1$' 2>/dev/null | sort; }
# Waits for the copy to end by itself; its exit status in $status.
finish() { # pid seconds
  local waited=0
  while kill -0 "$1" 2>/dev/null && [ "$waited" -lt $(($2 * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    wait "$1"
    status=hang
  else
    wait "$1"
    status=$?
  fi
}

# The screen positions, in pixels of the 1024 x 768 screen: the menu picture lies at 310, 130.
new_game=(495 207) quit=(445 551) amater=(470 238) place1=(70 70) place2=(170 70)

# Menu -> level window -> board -> two cards -> Escape -> Escape -> menu -> "Konec".
walk_the_game() { # label
  local menu level board
  notice_ne "$pid" || { fail "$1: no notice"; return; }
  sleep 2
  menu=$(shown "$pid")
  click "${new_game[@]}" 4.5
  level=$(shown "$pid")
  [ -n "$level" ] && [ "$level" != "$menu" ] || fail "$1: \"Nová hra\" did not open the level window"
  click "${amater[@]}" 3
  board=$(comm -13 <(echo "$level") <(shown "$pid"))
  [ -n "$board" ] || fail "$1: no board after \"Amatér\""
  click "${place1[@]}" 1
  click "${place2[@]}" 4
  xdotool key Escape; sleep 1.5
  [ "$(shown "$pid")" = "$level" ] || fail "$1: Escape on the board did not return to the level window"
  xdotool key Escape; sleep 1.5
  click "${quit[@]}" 0
  finish "$pid" 10
  [ "$status" = 0 ] || fail "$1: \"Konec\" ended with status $status"
}

before=$(snapshot)

# 1. Signals while "\novahra.wav" plays: the process ends at once, by the signal.
for signal in TERM INT; do
  start
  notice_ne "$pid" || fail "SIG$signal: no notice"
  sleep 2
  click "${new_game[@]}" 1
  began=$(date +%s%N)
  kill -"$signal" "$pid"
  finish "$pid" 5
  took=$((($(date +%s%N) - began) / 1000000))
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "SIG$signal during a cue: status $status, not $expected"
  [ "$took" -lt 1500 ] || fail "SIG$signal during a cue: ended after $took ms"
  echo "SIG$signal during a cue: status $status after $took ms"
done

# 2. The whole walk with the real wave files.
start
walk_the_game "wave files in place"
echo "wave files in place: status $status"

# 3. No audio device at all.
start PULSE_SERVER=unix:/nonexistent/nosuch
walk_the_game "no audio device"
echo "no audio device: status $status"

# 4. Every wave file unreadable (another user's, mode 600), then every one missing.
mkdir "$work/waves"
cp "$install"/*.wav "$work/waves/"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  # As root every file is readable: play as nobody.
  chmod 600 "$install"/*.wav
  chmod 711 "$install"
  chmod 755 "$work" "$work/cwd"
  chown nobody "$work/run" "$work/home"
  start setpriv --reuid=nobody --regid=nogroup --clear-groups
else
  chmod 000 "$install"/*.wav
  start
fi
walk_the_game "wave files unreadable"
echo "wave files unreadable: status $status"
chown -R "$(id -u)" "$work/run" "$work/home"
chmod 700 "$work/run"
chmod 755 "$install"
rm -f "$install"/*.wav
start
walk_the_game "every wave file missing"
echo "every wave file missing: status $status"
cp "$work/waves"/*.wav "$install/"
rm -rf "$work/waves"
before_two=$(snapshot)

# 5. Two copies at once: both come up, both end by "Konec". The second opens over the first's
#    menu, so each click lands on the copy in front.
start
first=$pid
notice_ne "$first" || fail "two copies: no notice of the first"
sleep 2
start
second=$pid
notice_ne "$second" || fail "two copies: no notice of the second"
sleep 2
click "${quit[@]}" 2
click "${quit[@]}" 0
finish "$first" 10
first_status=$status
finish "$second" 10
[ "$first_status" = 0 ] && [ "$status" = 0 ] ||
  fail "two copies: statuses $first_status and $status"
echo "two copies at once: statuses $first_status and $status"

# Nothing written: the folders are as they were (the wave files put back above).
[ "$(snapshot | grep -v '\.wav ')" = "$(echo "$before" | grep -v '\.wav ')" ] ||
  fail "files changed: $(diff <(echo "$before") <(snapshot))"
[ "$before_two" = "$(snapshot)" ] || fail "files changed by two copies"
if grep -qiE 'sanitizer|runtime error|segmentation|abort' "$work/stderr"; then
  fail "stderr: $(cat "$work/stderr")"
fi
echo "stderr of all runs:"
sort "$work/stderr" | uniq -c

[ "$failures" = 0 ]
