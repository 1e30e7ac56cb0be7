# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# `cmake --install` as a user runs it: into a folder whose path has spaces and Czech
# letters, and over itself; everything lands where desktops and man look for it, the
# installed program starts, and the path built into it from its folder to its data
# (DATA_FROM_PROGRAM) leads to the installed wave files wherever the prefix is.
# Run as: cmake -DBUILD=<build folder> -DWORK=<scratch folder>
#   -DDATA_FROM_PROGRAM=<path> -P install.cmake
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
foreach(expected bin/dublo share/dublo/novahra.wav share/dublo/en/novahra.wav
    share/man/man6/dublo.6.gz share/man/cs/man6/dublo.6.gz
    share/applications/example.dublo.Dublo.desktop
    share/metainfo/example.dublo.Dublo.metainfo.xml share/doc/dublo/copyright
    share/icons/hicolor/scalable/apps/dublo.svg share/icons/hicolor/48x48/apps/dublo.png
    share/icons/hicolor/64x64/apps/dublo.png share/icons/hicolor/128x128/apps/dublo.png
    share/icons/hicolor/256x256/apps/dublo.png)
  if(NOT "${prefix}/${expected}" IN_LIST manifest)
    message(FATAL_ERROR "${expected} is not in the install manifest")
  endif()
endforeach()

# The program's data, as the program finds it from its own folder.
cmake_path(ABSOLUTE_PATH DATA_FROM_PROGRAM BASE_DIRECTORY "${prefix}/bin" NORMALIZE
  OUTPUT_VARIABLE data)
foreach(folder "" en/)
  file(GLOB waves "${data}/${folder}*.wav")
  list(LENGTH waves count)
  if(NOT count EQUAL 14)
    message(FATAL_ERROR "${count} wave files in ${data}/${folder}, where the program reads them, not 14")
  endif()
endforeach()

execute_process(COMMAND env -u DISPLAY "${prefix}/bin/dublo" --version
  RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^dublo [0-9]")
  message(FATAL_ERROR "the installed program did not start: ${result} '${output}'")
endif()
file(REMOVE_RECURSE "${WORK}")
