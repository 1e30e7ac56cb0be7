# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program started under limits that leave it too little to play: one line on stderr and
# status 1 at once, before it looks for a display, never an abort later.
# Run as: cmake -DPROGRAM=<dublo> [-DSANITIZED=ON] -P under_limits.cmake
set(limits "ulimit -n 20")
# A sanitized program cannot start with its address space limited at all.
if(NOT SANITIZED)
  list(APPEND limits "ulimit -v 150000")
endif()
foreach(limit IN LISTS limits)
  execute_process(
    COMMAND sh -c "${limit} && exec \"$0\"" ${PROGRAM}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 20)
  string(REGEX MATCHALL "\n" newlines "${errors}")
  list(LENGTH newlines lines)
  if(NOT result STREQUAL "1" OR NOT lines EQUAL 1 OR NOT errors MATCHES "^dublo: .*ulimit")
    message(FATAL_ERROR "${limit}: exit '${result}', stderr '${errors}'")
  endif()
  message(STATUS "${limit}: ${errors}")
endforeach()
