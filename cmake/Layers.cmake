# Fails the configure step when a folder includes or links a layer it may not use (cmake/LayerRules.cmake), or a
# rules library links a GUI or audio library.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

# Libraries that hold game rules or plain C++ layers: neither Qt nor SDL nor a sound server may reach them.
set(TARVELLO_PURE_TARGETS
  tarvello_core tarvello_prize_wheel tarvello_sound tarvello_game tarvello_platform_raster tarvello_platform_picture
  tarvello_platform_system tarvello_handler_gate)

function(tarvello_folder_of target out_var)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
  string(REGEX REPLACE "/.*" "" rel "${rel}")
  set(${out_var} "${rel}" PARENT_SCOPE)
endfunction()

function(tarvello_walk_links target out_var)
  set(seen "${${out_var}}")
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    if(NOT lib OR lib MATCHES "-NOTFOUND$" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${lib}")
    if(TARGET ${lib})
      tarvello_walk_links(${lib} seen)
    endif()
  endforeach()
  set(${out_var} "${seen}" PARENT_SCOPE)
endfunction()

tarvello_check_layer_includes("${PROJECT_SOURCE_DIR}")
foreach(folder IN LISTS TARVELLO_LAYER_FOLDERS)
  get_property(targets DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(libs ${target} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(NOT TARGET ${lib} OR NOT lib MATCHES "^tarvello_")
        continue()
      endif()
      tarvello_folder_of(${lib} used)
      if(NOT used IN_LIST TARVELLO_LAYER_FOLDERS)
        continue()  # the build options, which every target links
      endif()
      if(NOT used STREQUAL folder AND NOT used IN_LIST TARVELLO_MAY_USE_${folder})
        message(FATAL_ERROR "${target} (${folder}/) links ${lib} from ${used}/, a layer that ${folder}/ may not use")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(pure_target IN LISTS TARVELLO_PURE_TARGETS)
  set(linked "")
  tarvello_walk_links(${pure_target} linked)
  foreach(lib IN LISTS linked)
    if(lib MATCHES "(^|[:/])(Qt|SDL)|Qt6|SDL2|asound|pulse")
      message(FATAL_ERROR "${pure_target} must not link a GUI or audio library, but links ${lib}")
    endif()
  endforeach()
endforeach()
