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

# The colour of one pixel of the screen, as #RRGGBB (ImageMagick's import).
pixel() { # x y
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | awk 'NR == 2 { print $3 }'
}

# Which page of the game window the 1024 x 768 screen shows: board, menu, level or other. The
# board's first card lies at 30, 30 where the menus are black; the menu picture lies at 310, 130,
# and each menu picture has its own words in yellow (#FFD617) where the other has its blue stone,
# away from where the underline moves.
page_shown() {
  local first
  first=$(pixel 70 70)
  if [ -n "$first" ] && [ "$first" != '#000000' ]; then
    echo board
  elif [ "$(pixel 606 438)" = '#FFD617' ]; then
    echo menu
  elif [ "$(pixel 594 530)" = '#FFD617' ]; then
    echo level
  else
    echo other
  fi
}
shows() { [ "$(page_shown)" = "$1" ]; }
