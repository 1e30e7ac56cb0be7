# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# debian/copyright is what doc/copyright and the licence texts in LICENSES/ make of it: written
# anew into a scratch file, it must be the committed file byte for byte.
# Run as: cmake -DSOURCE=<source folder> -DNAMES=a;b -DWORK=<scratch file> -P debian_copyright.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DHEAD=${SOURCE}/doc/copyright
  -DLICENCES=${SOURCE}/LICENSES "-DNAMES=${NAMES}" -DOUTPUT=${WORK}
  -P ${SOURCE}/cmake/copyright-file.cmake COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK} expected)
file(READ ${SOURCE}/debian/copyright committed)
if(NOT committed STREQUAL expected)
  message(FATAL_ERROR "debian/copyright is out of date with doc/copyright and LICENSES/: "
    "make it anew with `cmake --build build --target debian_copyright`")
endif()
