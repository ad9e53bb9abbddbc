# Each layer's headers are reachable only through an include root of their own, which holds that one folder: a library
# sees the headers of the layers it links, and no others.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

# Gives the target the root of the folder it is defined in, for itself and for whatever links it.
function(tarvello_include_root target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  if(NOT EXISTS "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
