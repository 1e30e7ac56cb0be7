#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program under faults, played by mouse and keys on a private X server (Xvfb, xdotool),
# installed in a folder whose path has spaces and Czech letters:
#   - SIGTERM and SIGINT while a cue plays: it ends at once, by the signal;
#   - every wave file missing, and the wave files unreadable: the game goes on from the menu
#     to the board and back, and ends by "Konec";
#   - no audio device: the same;
#   - Escape pressed while a cue plays: it acts once the cue is over, on the page then in front;
#   - two copies at once: both run and both end by "Konec";
#   - an X server that takes no more clients: one line and status 1.
# Never a crash, never a hang, and no file written anywhere it could write. Every wait is
# for a window or a page to come or go, never a fixed time.
# Run as: faults.sh <folder with the program and its wave files>
# DUBLO_TEST_DISPLAYS=N runs the X server on that display instead of a free one.
set -uo pipefail
. "$(dirname "$0")/private_x.sh"

bin=${1:?folder of the program}
for tool in Xvfb xdotool sox import python3; do
  command -v "$tool" >/dev/null || {
    echo "faults.sh: needs Xvfb, xdotool, sox, ImageMagick and Python" \
      "(scripts/install-deps.sh installs them)"
    exit 77
  }
done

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

# The private X server takes at most 64 clients, the fewest it can; -r: no auto-repeat, which
# on a busy machine would repeat a key whose release is late.
start_private_x -maxclients 64 -r

# The install folder: the program and its wave files, as `cmake --install` lays them out.
install="$work/Hra pexeso – ěščřžýáíé ŮÚ"
mkdir -p "$install" "$work/home/.local/share" "$work/cwd" "$work/run"
chmod 700 "$work/run"
cp "$bin/dublo" "$bin"/*.wav "$install/"

# "\novahra.wav" made 3 s long, so that a signal surely comes mid-cue.
sox "$bin/novahra.wav" "$install/novahra.wav" pad 0 3

# Where the program may write if it wrote anything: its folder, HOME, the working folder,
# the runtime folder. All must stay as they are, but for the records of the games.
# XDG_RUNTIME_DIR is always set here. Without it, Qt itself makes /tmp/runtime-$USER (mode
# 700) and says so on stderr: QGuiApplication's platform setup asks for
# QStandardPaths::locate(RuntimeLocation, "flatpak-info") to learn whether it runs in a
# Flatpak sandbox, for every platform plugin, before any code of the game runs. That is the
# fallback the XDG base directory rules ask of a program without a runtime folder; the game
# makes no such call of its own.
# The records of the games played (HOME/.local/share/dublo) are the one thing it keeps.
snapshot() {
  find "$install" "$work/home" "$work/cwd" "$work/run" \
    -path "$work/home/.local/share/dublo" -prune -o \
    -type d -printf '%p/\n' -o -printf '%p %s %T@\n' | sort
}

pid=
# The game in Czech, whatever the locale: the notice is found by its Czech title.
start() { # [env assignments …]: starts one copy in the background; its pid in $pid
  (cd "$work/cwd" && exec env --default-signal=INT,TERM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/run" PULSE_SERVER=unix:/nonexistent LANGUAGE= LC_ALL= LC_MESSAGES= \
    LANG=C "$@" "$install/dublo" \
    2>>"$work/stderr") &
  pid=$!
}
# The notice, found by its title, answered "Ne" (its button at 150..221 x 270..301); then
# the main menu, on the screen.
notice_ne() {
  local window
  window=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$1" --name 'rozli') || return 1
  xdotool mousemove --window "${window%%$'\n'*}" 185 285 click 1
  timeout 30 xdotool search --all --sync --onlyvisible --pid "$1" --name '^Dublo$' >/dev/null &&
    eventually shows menu
}
click() { xdotool mousemove "$1" "$2" click 1; }
# The copy's windows on the screen, by X window id.
shown() { xdotool search --all --onlyvisible --pid "$1" --name '.' 2>/dev/null | sort; }
# Tries the condition (a command) for up to 30 s; false if it never held.
eventually() { until_true 30 "$@"; }
# The game window alone on the screen, with the focus, showing the page $2.
alone_with() { # pid page
  local window
  window=$(shown "$1")
  [ -n "$window" ] && [ "$(wc -l <<<"$window")" = 1 ] &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && shows "$2"
}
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

# Notice "Ne" -> menu -> "Nová hra" -> the level screen. False without one.
to_level_window() { # label
  notice_ne "$pid" || { fail "$1: no notice"; return 1; }
  click "${new_game[@]}"
  eventually shows level || { fail "$1: \"Nová hra\" did not open the level screen"; return 1; }
}
# The level screen -> Escape -> menu -> "Konec": the copy ends with status 0.
quit_from_level() { # label
  xdotool key Escape
  eventually shows menu || fail "$1: Escape on the level screen left no menu"
  click "${quit[@]}"
  finish "$pid" 10
  [ "$status" = 0 ] || fail "$1: \"Konec\" ended with status $status"
}
# The level screen -> board -> two cards -> Escape -> the level screen, and out. Escape on the
# board is pressed while the second card's cues play: it waits for them.
walk_the_game() { # label
  to_level_window "$1" || return
  click "${amater[@]}"
  eventually shows board || fail "$1: no board after \"Amatér\""
  click "${place1[@]}"
  click "${place2[@]}"
  xdotool key Escape
  eventually alone_with "$pid" level ||
    fail "$1: after Escape on the board the screen shows $(page_shown) in $(shown "$pid")," \
      "$(xdotool getwindowfocus) with the focus, not the level screen alone"
  quit_from_level "$1"
}
# Waits up to 30 s until the copy's user-interface thread is busy (not waiting for events in
# its event loop, which waits in poll), or until it has been waiting three times in a row,
# 0.1 s apart: then every event that came before has been handled.
ui_thread() { # busy|idle pid
  local waited=0 calm=0 wchan
  while [ "$waited" -lt 300 ]; do
    wchan=$(cat "/proc/$2/wchan" 2>/dev/null)
    # While a cue is heard the thread answers the desktop in its event loop too; a thread
    # named "dublo cue" then keeps the cue's time.
    if grep -qx "dublo cue" /proc/"$2"/task/*/comm 2>/dev/null; then wchan=cue; fi
    case $wchan in *poll*) calm=$((calm + 1)) ;; *) calm=0 ;; esac
    [ "$1" = busy ] && [ "$calm" = 0 ] && return 0
    [ "$1" = idle ] && [ "$calm" -ge 3 ] && return 0
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}
before=$(snapshot)

# 1. Signals while "\novahra.wav" plays: the process ends at once, by the signal.
for signal in TERM INT; do
  start
  notice_ne "$pid" || fail "SIG$signal: no notice"
  click "${new_game[@]}"
  ui_thread busy "$pid" || fail "SIG$signal: \"Nová hra\" played no cue"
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

# 4. Escape while a cue plays: it waits in the X server's queue and acts, once the cue is
#    over, on the page then in front.
#    While "\novahra.wav" plays: the key reaches the level screen, and a new menu comes up.
start
label="Escape during the cue of \"Nová hra\""
if notice_ne "$pid"; then
  click "${new_game[@]}"
  ui_thread busy "$pid" || fail "$label: no cue"
  xdotool key Escape
  ui_thread idle "$pid" || fail "$label: the program never came back"
  if eventually alone_with "$pid" menu; then
    click "${quit[@]}"
    finish "$pid" 10
    [ "$status" = 0 ] || fail "$label: \"Konec\" ended with status $status"
    echo "$label: a new menu, status $status"
  else
    fail "$label: the screen shows $(page_shown) in $(shown "$pid"), not a new menu"
    finish "$pid" 0
  fi
else
  fail "$label: no notice"
fi
#    While "\amater.wav" plays (made 3 s longer): the key reaches the board, shown once the cue
#    is over; the board is unloaded again and the level screen ends in front.
mv "$install/amater.wav" "$work/amater.wav"
sox "$work/amater.wav" "$install/amater.wav" pad 0 3
start
label="Escape during a level's cue"
if to_level_window "$label"; then
  click "${amater[@]}"
  ui_thread busy "$pid" || fail "$label: \"Amatér\" played no cue"
  xdotool key Escape
  # Before the cue is over the level screen is in front as well: first every input handled.
  ui_thread idle "$pid" || fail "$label: the program never came back"
  eventually alone_with "$pid" level ||
    fail "$label: the screen shows $(page_shown) in $(shown "$pid"), $(xdotool getwindowfocus)" \
      "with the focus, not the level screen alone"
  quit_from_level "$label"
  echo "$label: the level screen in front, status $status"
fi
mv "$work/amater.wav" "$install/amater.wav"

# 5. Every wave file unreadable (another user's, mode 600), then every one missing.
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

# 6. Two copies at once: both come up, both end by "Konec". The second opens over the first's
#    menu, so each click lands on the copy in front.
start
first=$pid
notice_ne "$first" || fail "two copies: no notice of the first"
start
second=$pid
notice_ne "$second" || fail "two copies: no notice of the second"
click "${quit[@]}"
finish "$second" 10
second_status=$status
click "${quit[@]}"
finish "$first" 10
[ "$status" = 0 ] && [ "$second_status" = 0 ] ||
  fail "two copies: statuses $status and $second_status"
echo "two copies at once: statuses $status and $second_status"

# 7. An X server that takes no more clients: one line of the program's and status 1 (libxcb
#    itself writes the server's refusal on stderr before it). One process fills it first: it
#    connects until the server refuses it, then holds every connection it got, so the display
#    is surely full when the copy starts, however busy the machine. Should the copy get in
#    after all, it would show its notice and wait for a player: it is stopped after 60 s and
#    the run fails, rather than hang.
python3 - >"$work/filled" 2>&1 <<'FILL' &
import ctypes, signal
xcb = ctypes.CDLL("libxcb.so.1")
xcb.xcb_connect.restype = ctypes.c_void_p
xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
held = []
while len(held) < 1000:
    connection = xcb.xcb_connect(None, None)
    if xcb.xcb_connection_has_error(connection):
        xcb.xcb_disconnect(connection)
        print(f"refused after {len(held)} connections", flush=True)
        break
    held.append(connection)
else:
    print("never refused in 1000 connections", flush=True)
signal.pause()
FILL
filler=$!
until_true 60 grep -q '^refused after' "$work/filled" ||
  fail "a display that refuses: not full after 60 s ($(cat "$work/filled"))"
(cd "$work/cwd" && exec timeout -s KILL 60 env HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  PULSE_SERVER=unix:/nonexistent "$install/dublo" >/dev/null 2>"$work/refused")
status=$?
kill "$filler" 2>/dev/null
ours=$(grep -v '^Maximum number of clients reached$' "$work/refused")
[ "$status" = 1 ] && [ "$(wc -l <<<"$ours")" = 1 ] && [[ $ours == "dublo: "* ]] ||
  fail "a display that refuses: status $status, stderr $(cat "$work/refused")"
echo "a display that refuses: status $status, $ours"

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
