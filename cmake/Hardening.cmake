# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# The hardening a distribution expects of a program it ships: fortified libc calls, a stack
# protector, read-only relocations bound at start, and a position-independent executable.
# On for the tested build (scripts/test.sh); off by default, so that everyday builds keep
# their compiler cache. The Debian package takes the same from dpkg-buildflags instead.
option(DUBLO_HARDEN "Build with fortify, stack protector, full RELRO and PIE" OFF)

if(DUBLO_HARDEN)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Fortify needs the optimiser; a Debug build would only warn about it.
  add_compile_options(
    -fstack-protector-strong
    -Wformat -Werror=format-security
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
