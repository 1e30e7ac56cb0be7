# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The desktop entry and the AppStream file pass the validators that desktops and software
# centres use (packages desktop-file-utils and appstream; no network needed).
# Run as: cmake -DDESKTOP=<file> -DMETAINFO=<file> -P validate.cmake
foreach(tool desktop-file-validate appstreamcli)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is missing: scripts/install-deps.sh installs it")
  endif()
endforeach()
execute_process(COMMAND ${found_desktop-file-validate} ${DESKTOP}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()
execute_process(COMMAND ${found_appstreamcli} validate --no-net --no-color ${METAINFO}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "\nW: |\nE: |^W: |^E: ")
  message(FATAL_ERROR "appstreamcli validate: ${output}")
endif()
