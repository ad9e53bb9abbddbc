# Installing the game: its own folder, a launcher on the PATH, the desktop entry, the listing, icons and manual.
# The program and its data go to ${TARVELLO_INSTALL_DIR} (see ui/ and data/). The launcher reaches the program by a
# path relative to itself, so an installed tree still starts after being moved or installed with --prefix.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set(TARVELLO_HOMEPAGE "https://tarvello.example.org")
set(generated "${CMAKE_BINARY_DIR}/generated")
find_program(GZIP gzip REQUIRED)

file(RELATIVE_PATH TARVELLO_LAUNCH_PATH
  "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_PREFIX}/${TARVELLO_INSTALL_DIR}/tarvello")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/tarvello.sh.in ${CMAKE_BINARY_DIR}/launcher/tarvello @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/tarvello DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/tarvello.desktop.in ${generated}/${TARVELLO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/tarvello.metainfo.xml.in
  ${generated}/${TARVELLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${TARVELLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${TARVELLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/tarvello-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TARVELLO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/tarvello.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TARVELLO_APP_ID}.svg)

# The manual names the folder the game reads its files from, so it is filled in for this prefix.
set(TARVELLO_FILES_DIR "${CMAKE_INSTALL_PREFIX}/${TARVELLO_INSTALL_DIR}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/tarvello.6.in ${generated}/man/tarvello.6 @ONLY)

# The changelog's newest entry is the version being built; a release that forgets it would ship a stale one.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tarvello \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${newest}\", not an entry for version ${PROJECT_VERSION}")
endif()

# Debian wants the manual and the changelog compressed, reproducibly (-n leaves out the name and time).
set(compressed "")
foreach(pair IN ITEMS "man/tarvello.6|${generated}/man/tarvello.6"
                      "doc/changelog|${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  get_filename_component(folder ${generated}/gz/${name} DIRECTORY)
  add_custom_command(
    OUTPUT ${generated}/gz/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${generated}/gz/${name}
    COMMAND ${GZIP} -9nf ${generated}/gz/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed ${generated}/gz/${name}.gz)
endforeach()
add_custom_target(tarvello_docs ALL DEPENDS ${compressed})
install(FILES ${generated}/gz/man/tarvello.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/gz/doc/changelog.gz ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvello)
