# Which folder may use which, and the check of every #include against that, in whatever spelling it is written:
# "folder/file.h", <folder/file.h>, or a path relative to the including file such as "../folder/file.h".
# Used at configure time by cmake/Layers.cmake, and on any tree by cmake/CheckLayerIncludes.cmake.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

# The layers, bottom up: core; prize_wheel and sound; game; platform beside them; ui on top.
set(TARVELLO_LAYER_FOLDERS core prize_wheel sound game platform ui)
set(TARVELLO_MAY_USE_core "")
set(TARVELLO_MAY_USE_prize_wheel core)
set(TARVELLO_MAY_USE_sound core)
set(TARVELLO_MAY_USE_game core prize_wheel)
# The platform layers implement ports: core's, and the audio output and cue wait that sound plays through.
set(TARVELLO_MAY_USE_platform core sound)
set(TARVELLO_MAY_USE_ui core prize_wheel sound game platform)

# The layer folder an include names, or "" when it names none: first as a path relative to the including file (how
# the compiler tries a quoted include first), when a file is there; then as a path from an include root.
function(tarvello_layer_of_include root source included out_var)
  get_filename_component(from "${source}" DIRECTORY)
  set(candidate "${from}/${included}")
  cmake_path(NORMAL_PATH candidate)
  if(EXISTS "${candidate}")
    cmake_path(IS_PREFIX root "${candidate}" NORMALIZE inside)
    if(inside)
      file(RELATIVE_PATH rel "${root}" "${candidate}")
      string(REGEX REPLACE "/.*" "" first "${rel}")
      if(first IN_LIST TARVELLO_LAYER_FOLDERS)
        set(${out_var} "${first}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()
  set(named "${included}")
  cmake_path(NORMAL_PATH named)
  string(REGEX REPLACE "/.*" "" first "${named}")
  if(first IN_LIST TARVELLO_LAYER_FOLDERS AND NOT named STREQUAL first)
    set(${out_var} "${first}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

# Appends to `errors_var` one line for every include in folder/ that names a layer folder/ may not use.
function(tarvello_check_folder_includes root folder errors_var)
  set(errors "${${errors_var}}")
  file(GLOB_RECURSE sources "${root}/${folder}/*.h" "${root}/${folder}/*.cpp" "${root}/${folder}/*.inc"
       "${root}/${folder}/*.in")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" included "${line}")
      tarvello_layer_of_include("${root}" "${source}" "${included}" used)
      if(used STREQUAL "" OR used STREQUAL folder OR used IN_LIST TARVELLO_MAY_USE_${folder})
        continue()
      endif()
      file(RELATIVE_PATH shown "${root}" "${source}")
      list(APPEND errors "${shown} includes \"${included}\" from ${used}/, a layer that ${folder}/ may not use \
(${folder}/ may use: ${TARVELLO_MAY_USE_${folder}})")
    endforeach()
  endforeach()
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

function(tarvello_check_layer_includes root)
  set(errors "")
  foreach(folder IN LISTS TARVELLO_LAYER_FOLDERS)
    tarvello_check_folder_includes("${root}" ${folder} errors)
  endforeach()
  if(errors)
    list(JOIN errors "\n  " shown)
    message(FATAL_ERROR "An include crosses the layers:\n  ${shown}")
  endif()
endfunction()
