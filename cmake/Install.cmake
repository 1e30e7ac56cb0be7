# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Installing: `cmake --install` (add --strip for a stripped program), and the same rules are
# what the Debian package (debian/, built with dh) installs.
#
# Layout: the program in the bin folder, its wave files in the data folder it finds them in
# (DUBLO_INSTALL_DATADIR); the desktop entry, the AppStream file, the icons and the manual
# pages where desktops and man look for them; credits, licences and the machine-readable
# copyright file in the documentation folder.

set(DUBLO_APP_ID example.dublo.Dublo)
set(dublo_package_dir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${dublo_package_dir})

install(TARGETS dublo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DUBLO_WAVE_FILES} DESTINATION ${DUBLO_INSTALL_DATADIR})
foreach(language ${DUBLO_CUE_LANGUAGES})
  install(FILES ${DUBLO_WAVE_FILES_${language}} DESTINATION ${DUBLO_INSTALL_DATADIR}/${language})
endforeach()
# The card sets beside the default one, each in cards/NAME/ of the data folder.
foreach(set ${DUBLO_CARD_SETS})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/cards/${set}/ DESTINATION ${DUBLO_INSTALL_DATADIR}/cards/${set}
    PATTERN src EXCLUDE)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/src/app/${DUBLO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/${DUBLO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon drawn as assets/icons/dublo.svg and rendered at four sizes (tools/make-icons.sh).
set(dublo_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/dublo.svg DESTINATION ${dublo_icons}/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/dublo.png DESTINATION ${dublo_icons}/256x256/apps)
foreach(size 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/dublo-${size}.png
    DESTINATION ${dublo_icons}/${size}x${size}/apps RENAME dublo.png)
endforeach()

# The manual pages, compressed the way Debian wants them: gzip -9, no name or time stamp
# inside, so that every build gives the same bytes.
function(dublo_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
dublo_gzip(${CMAKE_SOURCE_DIR}/doc/dublo.6 ${dublo_package_dir}/dublo.6.gz)
# The manual page in Czech, the game's own language, where man looks for it in a Czech locale.
file(MAKE_DIRECTORY ${dublo_package_dir}/cs)
dublo_gzip(${CMAKE_SOURCE_DIR}/doc/dublo.cs.6 ${dublo_package_dir}/cs/dublo.6.gz)
add_custom_target(dublo_package_files ALL DEPENDS
  ${dublo_package_dir}/dublo.6.gz ${dublo_package_dir}/cs/dublo.6.gz)
install(FILES ${dublo_package_dir}/dublo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dublo_package_dir}/cs/dublo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man6)

# The copyright file: debian/copyright, which is doc/copyright followed by the full texts of
# the licences that Debian does not keep in /usr/share/common-licenses. It is kept in the
# sources, made anew by `cmake --build build --target debian_copyright`; a test fails when it
# is out of date.
set(DUBLO_FULL_LICENCES MIT OFL-1.1 CC-BY-4.0 CC-BY-SA-4.0)
add_custom_target(debian_copyright
  COMMAND ${CMAKE_COMMAND} -DHEAD=${CMAKE_SOURCE_DIR}/doc/copyright
    -DLICENCES=${CMAKE_SOURCE_DIR}/LICENSES "-DNAMES=${DUBLO_FULL_LICENCES}"
    -DOUTPUT=${CMAKE_SOURCE_DIR}/debian/copyright -P ${CMAKE_SOURCE_DIR}/cmake/copyright-file.cmake
  COMMENT "Writing debian/copyright from doc/copyright and LICENSES/"
  VERBATIM)

install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_SOURCE_DIR}/CREDITS.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/sounds/CREDITS.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME CREDITS-sounds.md)
foreach(language ${DUBLO_CUE_LANGUAGES})
  install(FILES ${CMAKE_SOURCE_DIR}/assets/sounds/${language}/CREDITS.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME CREDITS-sounds-${language}.md)
endforeach()
# The licence texts too, for an install by hand; the Debian package leaves them out, as its
# copyright file carries them all.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES DESTINATION ${CMAKE_INSTALL_DOCDIR})
