# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# What the tests on a private X server share; sourced, not run.

# Starts an X server of 1024 x 768 on a free display number (DUBLO_TEST_DISPLAYS lists the
# numbers to try, e.g. "14" or "61 62 63") with any further Xvfb arguments, and makes it the
# display of what follows; its process id is in $xvfb. -noreset: by default Xvfb resets when
# its last client leaves, and a connection made meanwhile (the next copy, an xdotool) fails
# with "Can't open display".
start_private_x() { # [Xvfb argument …]
  local n
  for n in ${DUBLO_TEST_DISPLAYS:-$(shuf -i 100-999 -n 50)}; do
    n=${n#:}
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -ac -noreset "$@" >/dev/null 2>&1 &
  xvfb=$!
  until_true 10 test -e "/tmp/.X11-unix/X$n"
  export DISPLAY=":$n"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Tries `command …` every 0.05 s for up to SECONDS; false if it never held.
until_true() { # seconds command …
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
