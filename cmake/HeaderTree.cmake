# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Each library hands its users its own headers and nothing else, under the names they are
# included by ("game/board.h"): a folder of the build tree per library, holding a link by
# that name to the library's folder or header. A header of a library that is not linked is
# not found, and the build fails.
#   dublo_headers(<target> <name> <folder or header> [<name> <folder or header> …])
function(dublo_headers target)
  set(tree ${CMAKE_BINARY_DIR}/headers/${target})
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    get_filename_component(parent ${tree}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${path} ${tree}/${name} SYMBOLIC)
  endwhile()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${tree})
  else()
    target_include_directories(${target} PUBLIC ${tree})
  endif()
endfunction()
