# Installing the game: its own folder, a link to it on the PATH, the desktop entry, the listing, icons and manual.
# The program goes to ${TARVELLO_INSTALL_DIR} (see ui/), its library and cues to ${TARVELLO_DATA_INSTALL_DIR} with
# links to them in the program's folder (see data/). The link on the PATH is relative, so an installed tree still
# starts after being moved or installed with --prefix; the program finds its folder through /proc/self/exe, which
# names the file the link leads to.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set(TARVELLO_HOMEPAGE "https://tarvello.example.org")
set(generated "${CMAKE_BINARY_DIR}/generated")

file(RELATIVE_PATH launch_path
  "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_PREFIX}/${TARVELLO_INSTALL_DIR}/tarvello")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ${launch_path} ${CMAKE_BINARY_DIR}/launcher/tarvello SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/launcher/tarvello DESTINATION ${CMAKE_INSTALL_BINDIR})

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
install(FILES ${generated}/man/tarvello.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog's newest entry is the version being built, with the Debian revision after it; a release that forgets
# it would ship a stale one.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog newest LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT newest MATCHES "^tarvello \\(${version_pattern}-[0-9][0-9A-Za-z.+~]*\\) ")
  message(FATAL_ERROR "debian/changelog starts with \"${newest}\", not an entry for version ${PROJECT_VERSION}")
endif()
