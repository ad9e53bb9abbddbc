# The layer check of includes, on any tree: cmake -DTARVELLO_ROOT=<folder> -P cmake/CheckLayerIncludes.cmake
# Fails, naming every include that crosses the layers.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
if(NOT TARVELLO_ROOT)
  message(FATAL_ERROR "usage: cmake -DTARVELLO_ROOT=<folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
tarvello_check_layer_includes("${TARVELLO_ROOT}")
