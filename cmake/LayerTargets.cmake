# What every library of a layer gets: the build options, and an include root of its own folder's. Each layer's
# headers are reachable only through that root, which holds the one folder, so a library sees the headers of the
# layers it links and no others.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

# For a library defined in one of the layer folders.
function(tarvello_layer_library target)
  tarvello_target(${target})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  if(NOT EXISTS "${root}/${folder}")
    # A library in a sub-folder (platform/qt) is reached as "platform/qt/file.h", so its link sits one level down.
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
