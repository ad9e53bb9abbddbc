# tarvello_add_test: one GoogleTest program, its cases registered with ctest one by one, under labels.
#   tarvello_add_test(<name> SOURCES <files> LIBRARIES <targets> [QT] [LABELS <labels>] [ENVIRONMENT <VAR=value>...]
#                     [TIMEOUT <seconds>])
# QT runs the cases inside a QApplication (offscreen unless QT_QPA_PLATFORM is set) and adds the label "qt".
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
function(tarvello_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "TIMEOUT" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  set(labels ${arg_LABELS})
  if(arg_QT)
    find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets GTest::gtest)
    list(APPEND labels qt)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # Discovery at test time: building needs no display, sound device or library beside the program.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_cases)
  # Properties go on after discovery, so labels and environment lists keep their separators.
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  set(body "foreach(t IN LISTS ${name}_cases)\n  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels}\"")
  if(arg_ENVIRONMENT)
    string(APPEND body " ENVIRONMENT \"${arg_ENVIRONMENT}\"")
  endif()
  if(arg_TIMEOUT)
    string(APPEND body " TIMEOUT ${arg_TIMEOUT}")
  endif()
  string(APPEND body ")\nendforeach()\n")
  file(WRITE "${script}" "${body}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
