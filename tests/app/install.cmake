# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# `cmake --install` as a user runs it: into a folder whose path has spaces and Czech
# letters; the launcher is listed in the manifest and starts the installed program; an
# install over itself works; an unrelated bin/dublo is neither replaced nor deleted, and
# the install stops before it has put anything in place.
# Run as: cmake -DBUILD=<build folder> -DWORK=<scratch folder> -P install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/Hry a zábava/pexeso čeština")

function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(result "${result}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

foreach(round first again)
  install_into("${prefix}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${round} install failed: ${errors}")
  endif()
endforeach()

file(STRINGS "${BUILD}/install_manifest.txt" manifest ENCODING UTF-8)
foreach(expected bin/dublo libexec/dublo/dublo libexec/dublo/novahra.wav
    libexec/dublo/en/novahra.wav share/man/man6/dublo.6.gz share/man/cs/man6/dublo.6.gz
    share/applications/example.dublo.Dublo.desktop
    share/metainfo/example.dublo.Dublo.metainfo.xml share/doc/dublo/copyright)
  if(NOT "${prefix}/${expected}" IN_LIST manifest)
    message(FATAL_ERROR "${expected} is not in the install manifest")
  endif()
endforeach()
file(GLOB waves "${prefix}/libexec/dublo/*.wav")
list(LENGTH waves count)
if(NOT count EQUAL 14)
  message(FATAL_ERROR "${count} wave files installed, not 14")
endif()
file(GLOB waves "${prefix}/libexec/dublo/en/*.wav")
list(LENGTH waves count)
if(NOT count EQUAL 14)
  message(FATAL_ERROR "${count} English wave files installed, not 14")
endif()

if(NOT IS_SYMLINK "${prefix}/bin/dublo")
  message(FATAL_ERROR "bin/dublo is not a link")
endif()
execute_process(COMMAND env -u DISPLAY "${prefix}/bin/dublo" --version
  RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^dublo [0-9]")
  message(FATAL_ERROR "the launcher did not start the program: ${result} '${output}'")
endif()

# Someone else's program of that name.
set(other "${WORK}/other")
file(WRITE "${other}/bin/dublo" "someone else's\n")
install_into("${other}")
file(READ "${other}/bin/dublo" kept)
if(result EQUAL 0 OR NOT kept STREQUAL "someone else's\n" OR NOT errors MATCHES "left alone")
  message(FATAL_ERROR "an unrelated bin/dublo: exit ${result}, now '${kept}', said '${errors}'")
endif()
if(EXISTS "${other}/libexec/dublo/dublo")
  message(FATAL_ERROR "the refused install still put the program in place")
endif()
file(REMOVE_RECURSE "${WORK}")
