# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Run by CPack after it has installed into its staging folder, before it packs the .deb:
# - the launcher moves to /usr/games, where Debian keeps games, whatever bin folder the tree
#   was configured with (so that a tree built for the tests packs as well);
# - the Debian changelog joins the documentation (only in the package);
# - the licence texts leave it, since the copyright file carries them all;
# - the program loses the sections a Debian strip removes as well (.comment, .note).
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/dublo)
if(NOT IS_DIRECTORY ${doc} OR NOT EXISTS ${usr}/${CPACK_DUBLO_PROGRAM})
  message(FATAL_ERROR "the staging folder ${usr} is not laid out as expected")
endif()
if(NOT CPACK_DUBLO_LAUNCHER STREQUAL "games/dublo")
  # The link is relative and usr/games as deep as usr/bin, so it still finds the program.
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${usr}/${CPACK_DUBLO_LAUNCHER} ${usr}/games/dublo)
  get_filename_component(bin ${usr}/${CPACK_DUBLO_LAUNCHER} DIRECTORY)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endif()
if(NOT EXISTS ${usr}/games/dublo)
  message(FATAL_ERROR "the launcher in ${usr}/games does not reach the program")
endif()
file(COPY ${CPACK_DUBLO_CHANGELOG} DESTINATION ${doc})
file(REMOVE_RECURSE ${doc}/LICENSES)
execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded
  ${usr}/${CPACK_DUBLO_PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
