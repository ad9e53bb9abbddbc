# The two ways a test joins ctest: a GoogleTest program (tarvello_add_test) or a script that drives the built program
# from outside (tarvello_add_script_test); both under labels from the one list below.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

# Every label a test may carry, so that `ctest -L` finds what README promises. What each one means:
#   rules         the rules on the recording stand-ins: no display, no sound device, no clock
#   qt            inside a QApplication on the offscreen platform
#   platform      the thin desktop layers (raster, picture, timer, cue wait, currency) on their own
#   sound         the cue player and the SDL output on SDL's dummy driver
#   content       the shipped library and cues held to the game's rules
#   robustness    broken, hostile or huge files and signals
#   soak          a seeded random player over a long game
#   program       the built program, started from outside, on a virtual display where it needs one
#   atspi         the built program read through the accessibility bus
#   orca          the built program played through Orca's speech
#   sound-server  a private PulseAudio server: the built program heard through it, or the SDL output played on it
#   build         the build's own checks
#   tree          the source tree itself, from a checkout or a tarball: every script executable, nothing else
set(TARVELLO_TEST_LABELS rules qt platform sound content robustness soak program atspi orca sound-server build tree)

function(tarvello_check_labels name)
  foreach(label IN LISTS ARGN)
    if(NOT label IN_LIST TARVELLO_TEST_LABELS)
      message(FATAL_ERROR "${name}: the label \"${label}\" is not in TARVELLO_TEST_LABELS (cmake/TarvelloTest.cmake)")
    endif()
  endforeach()
endfunction()

# The labels whose tests this build makes and registers: "all" (the default, which takes in a label added later),
# or a ;-list of labels. A build that runs only some labels asks for those alone, and the rest are neither built nor
# looked for, tools and all: the Debian package's build (debian/rules) asks for the rules tests, the only ones it
# runs, and so builds no test it would leave unrun.
set(TARVELLO_TESTS all CACHE STRING "The labels of the tests to build and register: all, or a ;-list of labels")
if(NOT TARVELLO_TESTS STREQUAL "all")
  tarvello_check_labels(TARVELLO_TESTS ${TARVELLO_TESTS})
  message(STATUS "Tests: only those labelled ${TARVELLO_TESTS} (TARVELLO_TESTS)")
endif()

# Sets <out> to whether a test of these labels is among those TARVELLO_TESTS asks for.
function(tarvello_test_wanted out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(label IN LISTS ARGN)
    if(TARVELLO_TESTS STREQUAL "all" OR label IN_LIST TARVELLO_TESTS)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# tarvello_add_test(<name> SOURCES <files> LIBRARIES <targets> [QT] [LABELS <labels>] [ENVIRONMENT <VAR=value>...]
#                   [TIMEOUT <seconds>])
# One GoogleTest program, its cases registered with ctest one by one. QT runs the cases inside a QApplication
# (offscreen unless QT_QPA_PLATFORM is set) and adds the label "qt".
function(tarvello_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "TIMEOUT" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT")
  set(labels ${arg_LABELS})
  if(arg_QT)
    list(APPEND labels qt)
  endif()
  tarvello_check_labels(${name} ${labels})
  # A program whose tests are not asked for is still defined, so that its folder can add to it, but not built.
  tarvello_test_wanted(wanted ${labels})
  if(wanted)
    add_executable(${name} ${arg_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${arg_SOURCES})
  endif()
  tarvello_target(${name})
  target_link_libraries(${name} PRIVATE tarvello_test_support ${arg_LIBRARIES})
  if(arg_QT)
    find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(NOT wanted)
    return()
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

# tarvello_add_script_test(<name> COMMAND <command...> [NEEDS <program or /absolute/path>...] LABELS <labels>
#                          [TIMEOUT <seconds>] [RESOURCE_LOCK <lock>] [ENVIRONMENT <VAR=value>...])
# A test that runs a script against the built program. What it NEEDS is looked for at configure time: a name on the
# PATH (or in the folders where the AT-SPI bus launcher lives), or an absolute path that must exist. Where something
# is missing the test is registered all the same and fails, naming what is missing, so a machine without the test
# tools can never pass by running less.
function(tarvello_add_script_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;RESOURCE_LOCK" "COMMAND;NEEDS;LABELS;ENVIRONMENT")
  tarvello_check_labels(${name} ${arg_LABELS})
  tarvello_test_wanted(wanted ${arg_LABELS})
  if(NOT wanted)
    return()
  endif()
  set(missing "")
  foreach(need IN LISTS arg_NEEDS)
    if(IS_ABSOLUTE "${need}")
      if(NOT EXISTS "${need}")
        list(APPEND missing "${need}")
      endif()
    else()
      string(MAKE_C_IDENTIFIER "TARVELLO_TOOL_${need}" variable)
      find_program(${variable} ${need} PATHS /usr/libexec /usr/lib/at-spi2-core)
      if(NOT ${variable})
        list(APPEND missing "${need}")
      endif()
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " shown)
    add_test(NAME ${name} COMMAND sh -c "echo \"$1\" >&2; exit 1" sh
             "${name} needs ${shown}, which this machine lacks: run scripts/install-deps.sh test, then configure again")
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
    message(WARNING "${name} needs ${shown}: the test is registered to fail until scripts/install-deps.sh test has run")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  # One property a call: a list value among several properties would be split into more arguments.
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  if(arg_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${arg_RESOURCE_LOCK}")
  endif()
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
