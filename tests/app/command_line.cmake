# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The program's --help, --version and a wrong value, where there is no display at all: they
# answer without looking for one. A wrong argument, once Qt has taken its own.
# Run as: cmake -DPROGRAM=<dublo> -DVERSION=<x.yy> -DRUNTIME=<folder> [-DQTPATHS=<qtpaths>]
#   -P command_line.cmake
# RUNTIME is the tests' runtime folder, for a run on Qt's offscreen platform (Qt warns without).
function(run_dublo)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANG -u LC_ALL -u LC_MESSAGES
      -u LANGUAGE XDG_RUNTIME_DIR=${RUNTIME} ${PROGRAM} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 20)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

foreach(flag --help -h)
  run_dublo(${flag})
  if(NOT result STREQUAL "0" OR NOT errors STREQUAL "" OR NOT output MATCHES "^Použití: dublo "
     OR NOT output MATCHES "--version" OR NOT output MATCHES "--help"
     OR NOT output MATCHES "-platform")
    message(FATAL_ERROR "${flag}: exit '${result}', stdout '${output}', stderr '${errors}'")
  endif()
endforeach()

# In the player's language: the locale's, or the one --lang names; Czech, the game's own, for C
# and for a locale the game has no translation for.
foreach(case "LANG=en_US.UTF-8;^Usage: dublo " "LANG=en_GB.UTF-8;^Usage: dublo "
    "LANG=C;^Použití: dublo " "LANG=de_DE.UTF-8;^Použití: dublo "
    "LANG=cs_CZ.UTF-8;--lang=en;^Usage: dublo " "LANG=en_US.UTF-8;--lang=cs;^Použití: dublo ")
  list(POP_BACK case expected)
  list(POP_FRONT case locale)
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE
      ${locale} ${PROGRAM} --help ${case}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 20)
  if(NOT result STREQUAL "0" OR NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${case}: exit '${result}', stdout '${output}', stderr '${errors}'")
  endif()
endforeach()

run_dublo(--version)
if(NOT result STREQUAL "0" OR NOT output STREQUAL "dublo ${VERSION}\n")
  message(FATAL_ERROR "--version: exit '${result}', stdout '${output}', stderr '${errors}'")
endif()

# A value the game has no use for, or none where one is needed, is refused before a display is
# looked for.
foreach(wrong -platform --lang "--board;5x5" "--window;--fullscreen")
  run_dublo(${wrong})
  if(NOT result STREQUAL "2" OR NOT output STREQUAL "" OR NOT errors MATCHES "^dublo: ")
    message(FATAL_ERROR "${wrong}: exit '${result}', stdout '${output}', stderr '${errors}'")
  endif()
endforeach()

# An option or a word that neither Qt nor the game knows is refused once the application object
# has taken Qt's own arguments: here on Qt's offscreen platform, which needs no display. Qt's
# arguments on the way are its own (-style fusion, -reverse, --qwindowgeometry, X11's -display).
foreach(wrong "--nosuch" "extra" "-style;fusion;-reverse;--nosuch"
    "--qwindowgeometry;300x200;-display;:9;extra" "-style")
  run_dublo(-platform offscreen ${wrong})
  if(NOT result STREQUAL "2" OR NOT output STREQUAL "" OR NOT errors MATCHES "^dublo: "
     OR errors MATCHES "fusion|reverse|300x200|:9")
    message(FATAL_ERROR "${wrong}: exit '${result}', stdout '${output}', stderr '${errors}'")
  endif()
endforeach()

# An unknown option is Qt's parser's to word: in Czech through Qt's own translation, where the
# system has it (Debian: qt6-translations-l10n).
if(QTPATHS)
  execute_process(COMMAND ${QTPATHS} --query QT_INSTALL_TRANSLATIONS
    OUTPUT_VARIABLE qt_translations OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(EXISTS "${qt_translations}/qtbase_cs.qm")
    run_dublo(-platform offscreen --nosuch)
    if(NOT errors STREQUAL "dublo: Neznámá volba 'nosuch'.\nZkuste 'dublo --help'.\n")
      message(FATAL_ERROR "--nosuch in Czech: exit '${result}', stderr '${errors}'")
    endif()
  else()
    message(STATUS "No Czech translation of Qt in '${qt_translations}': Qt's words not checked")
  endif()
endif()

# --help names --records, which prints the records as tab-separated text without a display: a
# header line and a game a line. A records file of one game, its line's CRC-32 at its end.
run_dublo(--help)
if(NOT output MATCHES "--records")
  message(FATAL_ERROR "--help does not name --records: '${output}'")
endif()
set(data ${CMAKE_CURRENT_BINARY_DIR}/records-data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/dublo/records "dublo records 1\ngame\t1800000000\t61234\t8x8\tAmater\twon\t2\t0\t40\tperson\tHráč 1\t20\tcomputer\tPočítač\t12\tfb16a030\n")
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME=${data}
    ${PROGRAM} --records
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 20)
set(header "ended\tseconds\tboard\tlevel\tresult\twinner\tturns\tside 1\tpairs 1\tside 2\tpairs 2\tside 3\tpairs 3\tside 4\tpairs 4\tside 5\tpairs 5\n")
set(game "2027-01-15T08:00:00Z\t61.234\t8x8\tAmater\twon\tHráč 1\t40\tHráč 1\t20\tPočítač\t12\t\t\t\t\t\t\n")
if(NOT result STREQUAL "0" OR NOT errors STREQUAL "" OR NOT output STREQUAL "${header}${game}")
  message(FATAL_ERROR "--records: exit '${result}', stdout '${output}', stderr '${errors}'")
endif()
file(REMOVE_RECURSE ${data})
