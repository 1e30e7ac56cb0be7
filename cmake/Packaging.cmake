# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Installing and packaging: `cmake --install` (add --strip for a stripped program) and the
# Debian package that CPack builds (scripts/build-deb.sh).
#
# Layout: the program and its fourteen wave files in one folder, since the cues are looked
# for beside the executable; a `dublo` launcher on the PATH; the desktop entry, the
# AppStream file, the icon and the manual page where desktops and man look for them;
# credits, licences and a machine-readable copyright file in the documentation folder.

set(DUBLO_APP_ID example.dublo.Dublo)
set(dublo_program_dir ${CMAKE_INSTALL_LIBEXECDIR}/dublo)
set(dublo_package_dir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${dublo_package_dir})

# The launcher is a relative symbolic link made here and installed like any file, so that it
# is listed in install_manifest.txt and goes into the package. An existing bin/dublo that is
# anything else than such a link is left alone, and the installation stops before it has
# installed anything.
file(RELATIVE_PATH dublo_launcher_target /${CMAKE_INSTALL_BINDIR} /${dublo_program_dir}/dublo)
file(CREATE_LINK ${dublo_launcher_target} ${dublo_package_dir}/dublo SYMBOLIC)
install(CODE "
  set(launcher \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dublo\")
  if(IS_SYMLINK \"\${launcher}\")
    file(READ_SYMLINK \"\${launcher}\" points_to)
    if(NOT points_to STREQUAL \"${dublo_launcher_target}\")
      message(FATAL_ERROR \"\${launcher} links to \${points_to}, not to the game: left alone; remove it and install again\")
    endif()
  elseif(EXISTS \"\${launcher}\")
    message(FATAL_ERROR \"\${launcher} exists and is not the game's launcher: left alone; remove it and install again\")
  endif()
")
install(FILES ${dublo_package_dir}/dublo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(TARGETS dublo RUNTIME DESTINATION ${dublo_program_dir})
install(FILES ${DUBLO_WAVE_FILES} DESTINATION ${dublo_program_dir})
foreach(language ${DUBLO_CUE_LANGUAGES})
  install(FILES ${DUBLO_WAVE_FILES_${language}} DESTINATION ${dublo_program_dir}/${language})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/src/app/${DUBLO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/${DUBLO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/dublo.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The manual page and the Debian changelog, compressed the way Debian wants them: gzip -9,
# no name or time stamp inside, so that every build gives the same bytes.
function(dublo_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
dublo_gzip(${CMAKE_SOURCE_DIR}/doc/dublo.6 ${dublo_package_dir}/dublo.6.gz)
# The manual page in Czech, the game's own language, where man looks for it in a Czech locale.
file(MAKE_DIRECTORY ${dublo_package_dir}/cs)
dublo_gzip(${CMAKE_SOURCE_DIR}/doc/dublo.cs.6 ${dublo_package_dir}/cs/dublo.6.gz)
dublo_gzip(${CMAKE_SOURCE_DIR}/doc/changelog.Debian ${dublo_package_dir}/changelog.Debian.gz)

# The copyright file: doc/copyright, and the full texts of the licences that Debian does
# not keep in /usr/share/common-licenses.
set(dublo_full_licences MIT OFL-1.1 CC-BY-4.0 CC-BY-SA-4.0)
set(dublo_licence_files)
foreach(licence ${dublo_full_licences})
  list(APPEND dublo_licence_files ${CMAKE_SOURCE_DIR}/LICENSES/${licence}.txt)
endforeach()
add_custom_command(OUTPUT ${dublo_package_dir}/copyright
  COMMAND ${CMAKE_COMMAND} -DHEAD=${CMAKE_SOURCE_DIR}/doc/copyright
    -DLICENCES=${CMAKE_SOURCE_DIR}/LICENSES "-DNAMES=${dublo_full_licences}"
    -DOUTPUT=${dublo_package_dir}/copyright -P ${CMAKE_SOURCE_DIR}/cmake/copyright-file.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/copyright ${dublo_licence_files}
    ${CMAKE_SOURCE_DIR}/cmake/copyright-file.cmake
  VERBATIM)

add_custom_target(dublo_package_files ALL DEPENDS
  ${dublo_package_dir}/dublo.6.gz ${dublo_package_dir}/cs/dublo.6.gz
  ${dublo_package_dir}/changelog.Debian.gz
  ${dublo_package_dir}/copyright)

install(FILES ${dublo_package_dir}/dublo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dublo_package_dir}/cs/dublo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man6)
install(FILES ${dublo_package_dir}/copyright ${CMAKE_SOURCE_DIR}/CREDITS.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/sounds/CREDITS.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME CREDITS-sounds.md)
foreach(language ${DUBLO_CUE_LANGUAGES})
  install(FILES ${CMAKE_SOURCE_DIR}/assets/sounds/${language}/CREDITS.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME CREDITS-sounds-${language}.md)
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its library dependencies come from dpkg-shlibdeps (package dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dublo)
set(CPACK_PACKAGE_VENDOR "The Dublo team")
set(CPACK_PACKAGE_CONTACT "The Dublo team <dublo@dublo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory card game (pexeso) against the computer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.dublo.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; CPack puts the summary above it and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Dublo is pexeso, the memory card game, for one player against the
computer: sixty-four cards, thirty-two pairs, face down on an 8 x 8
board. Turn two cards per turn; a pair scores and you play again, a miss
hands the turn to the computer, which plays at one of three levels.

Every move is announced by a short sound. The interface is in Czech.")
# Debian's finishing touches, made in CPack's staging folder: cmake/deb-staging.cmake.
set(CPACK_DUBLO_CHANGELOG ${dublo_package_dir}/changelog.Debian.gz)
set(CPACK_DUBLO_PROGRAM ${dublo_program_dir}/dublo)
set(CPACK_DUBLO_LAUNCHER ${CMAKE_INSTALL_BINDIR}/dublo)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb-staging.cmake)
include(CPack)
