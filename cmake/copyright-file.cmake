# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Writes the Debian copyright file: HEAD (doc/copyright), then one stand-alone licence
# paragraph per name in NAMES with the full text of LICENCES/<name>.txt, indented by one
# space and with blank lines as " .", as the machine-readable format asks.
# Run as: cmake -DHEAD=… -DLICENCES=… -DNAMES=a;b -DOUTPUT=… -P copyright-file.cmake
file(READ ${HEAD} text)
foreach(name ${NAMES})
  file(READ ${LICENCES}/${name}.txt body)
  string(REGEX REPLACE "[ \t\r]+\n" "\n" body "${body}")
  string(REGEX REPLACE "^\n+" "" body "${body}")
  string(REGEX REPLACE "\n+$" "" body "${body}")
  string(REPLACE "\n" "\n " body " ${body}")
  set(previous "")
  while(NOT previous STREQUAL body)
    set(previous "${body}")
    string(REPLACE "\n \n" "\n .\n" body "${body}")
  endwhile()
  string(APPEND text "\nLicense: ${name}\n${body}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
