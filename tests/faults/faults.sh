#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program under faults, played by mouse and keys on a private X server (Xvfb, xdotool),
# installed in a folder whose path has spaces and Czech letters:
#   - SIGTERM and SIGINT while a cue plays: it ends at once, by the signal;
#   - every wave file missing, and the wave files unreadable: the game goes on from the menu
#     to the board and back, and ends by "Konec";
#   - no audio device: the same;
#   - Escape pressed while a level's cue plays: the board comes and goes again, and the level
#     window ends in front;
#   - two copies at once: both run and both end by "Konec";
#   - an X server that takes no more clients: one line and status 1.
# Never a crash, never a hang, and no file written anywhere it could write. Every wait is
# for a window to come or go, never a fixed time.
# Run as: faults.sh <folder with the program and its wave files>
# DUBLO_TEST_DISPLAYS=N runs the X server on that display instead of a free one.
set -uo pipefail
. "$(dirname "$0")/private_x.sh"

bin=${1:?folder of the program}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v sox >/dev/null || {
  echo "faults.sh: needs Xvfb, xdotool and sox (scripts/install-deps.sh installs them)"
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

# The private X server takes at most 64 clients, the fewest it can; -r: no auto-repeat, which
# on a busy machine would repeat a key whose release is late.
start_private_x -maxclients 64 -r

# The install folder: the program and its wave files, as `cmake --install` lays them out.
install="$work/Hra pexeso – ěščřžýáíé ŮÚ"
mkdir -p "$install" "$work/home" "$work/cwd" "$work/run"
chmod 700 "$work/run"
cp "$bin/dublo" "$bin"/*.wav "$install/"

# "\novahra.wav" made 3 s long, so that a signal surely comes mid-cue.
sox "$bin/novahra.wav" "$install/novahra.wav" pad 0 3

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
# The notice, found by its title, answered "Ne" (its button at 150..221 x 270..301); then
# the main menu, on the screen.
notice_ne() {
  local window
  window=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$1" --name 'rozli') || return 1
  xdotool mousemove --window "${window%%$'\n'*}" 185 285 click 1
  timeout 30 xdotool search --all --sync --onlyvisible --pid "$1" --name '^Form1$' >/dev/null
}
click() { xdotool mousemove "$1" "$2" click 1; }
# The full-screen windows on the screen, by X window id.
shown() { xdotool search --all --onlyvisible --pid "$1" --name '^Form1$' 2>/dev/null | sort; }
# Tries the condition (a command) for up to 30 s; false if it never held. A
# window that leaves the screen stays drawn until the one replacing it is: the conditions
# hold once the windows have settled.
eventually() { until_true 30 "$@"; }
# The copy's full-screen windows on the screen are COUNT, and not BEFORE; they are in $now.
shown_are() { # pid count before
  now=$(shown "$1")
  [ -n "$now" ] && [ "$(wc -l <<<"$now")" = "$2" ] && [ "$now" != "$3" ]
}
# The copy's full-screen windows that exist (loaded), on the screen or not.
loaded() { xdotool search --all --pid "$1" --name '^Form1$' 2>/dev/null | sort; }
# The level window is the only one loaded, on the screen and with the focus.
level_alone() { # pid level
  [ "$(loaded "$1")" = "$2" ] && [ "$(shown "$1")" = "$2" ] &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$2" ]
}
# A new main menu on the screen, over the hidden level window, and the old menu gone.
new_menu_over_level() { # pid old-menu
  shown_are "$1" 1 "$2" && [ "$(loaded "$1" | wc -l)" = 2 ] && ! loaded "$1" | grep -qxF "$2"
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

# Notice "Ne" -> menu -> "Nová hra" -> the level window, its id in $level. False without one.
to_level_window() { # label
  local menu
  notice_ne "$pid" || { fail "$1: no notice"; return 1; }
  menu=$(shown "$pid")
  click "${new_game[@]}"
  eventually shown_are "$pid" 1 "$menu" ||
    { fail "$1: \"Nová hra\" did not open the level window"; return 1; }
  level=$now
}
# The level window -> Escape -> menu -> "Konec": the copy ends with status 0.
quit_from_level() { # label
  xdotool key Escape
  eventually shown_are "$pid" 1 "$level" || fail "$1: Escape on the level window left no menu"
  click "${quit[@]}"
  finish "$pid" 10
  [ "$status" = 0 ] || fail "$1: \"Konec\" ended with status $status"
}
# The level window -> board -> two cards -> Escape -> the level window, and out. Escape on the
# board is pressed while the second card's cues play: it waits for them.
walk_the_game() { # label
  to_level_window "$1" || return
  click "${amater[@]}"
  eventually shown_are "$pid" 2 "$level" || fail "$1: no board after \"Amatér\""
  click "${place1[@]}"
  click "${place2[@]}"
  xdotool key Escape
  eventually level_alone "$pid" "$level" ||
    fail "$1: after Escape on the board the windows are $(loaded "$pid") with $(shown "$pid") \
on the screen and $(xdotool getwindowfocus) with the focus, not the level window $level alone"
  quit_from_level "$1"
}
# Waits up to 30 s until the copy's user-interface thread is busy (not waiting for events in
# its event loop, which waits in poll), or until it has been waiting three times in a row,
# 0.1 s apart: then every event that came before has been handled.
ui_thread() { # busy|idle pid
  local waited=0 calm=0 wchan
  while [ "$waited" -lt 300 ]; do
    wchan=$(cat "/proc/$2/wchan" 2>/dev/null)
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

# 4. Escape while a cue plays: the X server gives the key to the window that has the focus
#    then, and the program hands it on to the window it has made active since.
#    While "\novahra.wav" plays, to the menu, which is gone (unloaded) once the cue is over:
#    the key reaches the level window, and a new menu comes up over it.
start
label="Escape during the cue of \"Nová hra\""
if notice_ne "$pid"; then
  menu=$(shown "$pid")
  click "${new_game[@]}"
  ui_thread busy "$pid" || fail "$label: no cue"
  xdotool key Escape
  if eventually new_menu_over_level "$pid" "$menu"; then
    click "${quit[@]}"
    finish "$pid" 10
    [ "$status" = 0 ] || fail "$label: \"Konec\" ended with status $status"
    echo "$label: a new menu, status $status"
  else
    fail "$label: the screen shows $(shown "$pid") of $(loaded "$pid"), not a new menu over the" \
      "hidden level window"
    finish "$pid" 0
  fi
else
  fail "$label: no notice"
fi
#    While "\amater.wav" plays (made 3 s longer), to the level window: the key reaches the
#    board, shown once the cue is over; the board is unloaded again and the level window ends
#    in front.
mv "$install/amater.wav" "$work/amater.wav"
sox "$work/amater.wav" "$install/amater.wav" pad 0 3
start
label="Escape during a level's cue"
if to_level_window "$label"; then
  click "${amater[@]}"
  ui_thread busy "$pid" || fail "$label: \"Amatér\" played no cue"
  xdotool key Escape
  # Before the cue is over the level window is alone as well: first every input handled.
  ui_thread idle "$pid" || fail "$label: the program never came back"
  eventually level_alone "$pid" "$level" ||
    fail "$label: the windows are $(loaded "$pid") with $(shown "$pid") on the screen and" \
      "$(xdotool getwindowfocus) with the focus, not the level window $level alone"
  quit_from_level "$label"
  echo "$label: the level window in front, status $status"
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
#    itself writes the server's refusal on stderr before it). Filled with idle clients first.
fillers=()
for _ in $(seq 70); do
  xdotool sleep 120 >/dev/null 2>&1 &
  fillers+=($!)
done
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 || break; sleep 0.1; done
(cd "$work/cwd" && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  PULSE_SERVER=unix:/nonexistent "$install/dublo" >/dev/null 2>"$work/refused")
status=$?
for filler in "${fillers[@]}"; do kill "$filler" 2>/dev/null; done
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
