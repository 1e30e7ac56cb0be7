# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Run by CPack after it has installed into its staging folder, before it packs the .deb:
# - the Debian changelog joins the documentation (only in the package);
# - the licence texts leave it, since the copyright file carries them all;
# - the program loses the sections a Debian strip removes as well (.comment, .note).
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/dublo)
if(NOT IS_DIRECTORY ${doc} OR NOT EXISTS ${usr}/${CPACK_DUBLO_PROGRAM})
  message(FATAL_ERROR "the staging folder ${usr} is not laid out as expected")
endif()
file(COPY ${CPACK_DUBLO_CHANGELOG} DESTINATION ${doc})
file(REMOVE_RECURSE ${doc}/LICENSES)
execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded
  ${usr}/${CPACK_DUBLO_PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
