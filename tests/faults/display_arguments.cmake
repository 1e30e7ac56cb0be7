# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program started with a platform or display that leads nowhere, given as Qt takes them
# (-platform, -display, -platformpluginpath, QT_QPA_PLATFORM, DISPLAY): one line on stderr,
# with any control character of the value escaped, and status 1; never Qt's abort.
# Run as: cmake -DPROGRAM=<dublo> -P display_arguments.cmake
string(ASCII 27 escape)
string(ASCII 7 bell)
set(cases
  "QT_QPA_PLATFORM=bogus|"
  "QT_QPA_PLATFORM=wayland|WAYLAND_DISPLAY=dublo-no-such-socket|"
  "QT_QPA_PLATFORM=offscreen|-platform|nosuch"
  "DISPLAY=:0|-platform|nosuch"
  "QT_QPA_PLATFORM_PLUGIN_PATH=/usr/lib|-platformpluginpath|/nonexistent|-platform|nosuch"
  "-display|:7319"
  "DISPLAY=:7319"
  "DISPLAY=${escape}2:title${bell}:7319"
  "QT_QPA_PLATFORM=xcb|-display|${escape}31m:7319")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  set(environment)
  set(arguments)
  foreach(word IN LISTS words)
    if(word MATCHES "^[A-Z_]+=")
      list(APPEND environment "${word}")
    elseif(NOT word STREQUAL "")
      list(APPEND arguments "${word}")
    endif()
  endforeach()
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
      ${environment} ${PROGRAM} ${arguments}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 20)
  string(REGEX MATCHALL "\n" newlines "${errors}")
  list(LENGTH newlines lines)
  string(FIND "${errors}" "${escape}" raw_escape)
  string(FIND "${errors}" "${bell}" raw_bell)
  if(NOT result STREQUAL "1" OR NOT lines EQUAL 1 OR NOT errors MATCHES "^dublo: "
     OR NOT raw_escape EQUAL -1 OR NOT raw_bell EQUAL -1)
    message(FATAL_ERROR "${case}: exit '${result}', stderr '${errors}'")
  endif()
  message(STATUS "${case}: ${errors}")
endforeach()
