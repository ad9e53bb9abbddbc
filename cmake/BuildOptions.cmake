# The compiler and linker options every target of ours is built with, on one interface target: warnings, hardening
# and the sanitizers, each only where the compiler and the linker take it. Packagers' own flags (CXXFLAGS,
# LDFLAGS) come first, unchanged, and the hardening goes on top of whatever hardening they bring: Debian 12's
# dpkg-buildflags, for one, brings no stack-clash and no control-flow protection.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

add_library(tarvello_build_options INTERFACE)

set(gcc_like "$<OR:$<CXX_COMPILER_ID:GNU>,$<CXX_COMPILER_ID:Clang>,$<CXX_COMPILER_ID:AppleClang>>")
target_compile_options(tarvello_build_options INTERFACE
  "$<${gcc_like}:-Wall;-Wextra>"
  "$<$<CXX_COMPILER_ID:MSVC>:/W4>")

if(TARVELLO_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "TARVELLO_SANITIZE needs GCC or clang")
  endif()
  target_compile_options(tarvello_build_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tarvello_build_options INTERFACE -fsanitize=address,undefined)
endif()

if(TARVELLO_HARDEN)
  include(CheckPIESupported)
  check_pie_supported()
  set_target_properties(tarvello_build_options PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
  # -fcf-protection (Intel CET: an end-branch mark at every indirect branch target, and shadow-stack-safe returns)
  # exists on x86 alone; elsewhere the check refuses it.
  foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "TARVELLO_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      target_compile_options(tarvello_build_options INTERFACE ${flag})
    endif()
  endforeach()
  # Fortified calls need the optimiser, and the sanitizers want the plain ones to intercept.
  if(NOT TARVELLO_SANITIZE AND NOT TARVELLO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(tarvello_build_options INTERFACE "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  # Full RELRO and immediate binding: ELF linkers only.
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" TARVELLO_HAS_RELRO_NOW)
  if(TARVELLO_HAS_RELRO_NOW)
    target_link_options(tarvello_build_options INTERFACE "LINKER:-z,relro,-z,now")
  endif()
  # The linker marks a program as CET-ready only when every object in it is marked, and Debian 12's C library
  # start files (Scrt1.o, crti.o, crtn.o) carry no marks although the compiler marks all of ours; so the marks are
  # asked for outright, which is what hardening-check reads. They overstate one thing: crti.o's _init has no
  # end-branch mark. Debian 12's C library, built without CET (hence its unmarked start files), turns neither shadow
  # stacks nor branch tracking on, so nothing holds the program to that mark there.
  if(TARVELLO_HAS_fcf_protection)
    check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" TARVELLO_HAS_CET_MARKS)
    if(TARVELLO_HAS_CET_MARKS)
      target_link_options(tarvello_build_options INTERFACE "LINKER:-z,ibt,-z,shstk")
    endif()
  endif()
endif()

# Every library and program of ours: `tarvello_build_options` and the include root of its folder.
function(tarvello_target target)
  target_link_libraries(${target} PRIVATE tarvello_build_options)
endfunction()
