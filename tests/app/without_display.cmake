# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program started where there is no display: one line on stderr, exit code 1, no crash.
# Run as: cmake -DPROGRAM=<dublo> -P without_display.cmake
foreach(display "" ":7319")
  if(display STREQUAL "")
    set(environment -u DISPLAY)
  else()
    set(environment DISPLAY=${display})
  endif()
  execute_process(
    COMMAND env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${environment} ${PROGRAM}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 20)
  string(REGEX MATCHALL "\n" newlines "${errors}")
  list(LENGTH newlines lines)
  if(NOT result STREQUAL "1" OR NOT lines EQUAL 1 OR NOT errors MATCHES "^dublo: ")
    message(FATAL_ERROR "DISPLAY='${display}': exit '${result}', stderr '${errors}'")
  endif()
  message(STATUS "DISPLAY='${display}': ${errors}")
endforeach()
