# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# -DDUBLO_SANITIZE=ON: every program of the build (the game, its tests) with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer. Any report ends the program with a failure:
# UBSan does not recover, ASan stops at the first error, LSan fails the exit.
#
# The suppressions for third-party leaks are built into each program, so they hold however it
# is started: by ctest, by a test script, or by hand.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
# The programs' own dlclose (cmake/sanitizer_defaults.cpp.in) is the one every library calls.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--export-dynamic-symbol=dlclose>")

set(dublo_lsan_suppressions ${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dublo_lsan_suppressions})
file(READ ${dublo_lsan_suppressions} DUBLO_LSAN_SUPPRESSIONS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp.in
               ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
add_library(dublo_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
# Into executables only: every one made after this line, in every folder.
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:dublo_sanitizer_defaults>")
