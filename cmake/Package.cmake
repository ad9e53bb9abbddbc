# The Debian package, built by CPack from the install rules (scripts/package.sh drives it).
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvello)
set(CPACK_PACKAGE_VENDOR "The Tarvello developers")
set(CPACK_PACKAGE_CONTACT "The Tarvello developers <tarvello@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-puzzle game with a spinning prize wheel")
# Wrapped by hand: the extended description is shown as it stands in 80-column terminals.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tarvello is a word-puzzle game in one window. Spin a prize wheel of 24"
  "segments, guess the letters of a hidden phrase for the money the wheel lands"
  "on, buy vowels, and solve the puzzle before the turns run out."
  ""
  "Every puzzle starts with five turns: a letter that is not there, a wrong"
  "answer and the wheel's bankrupt and lose-a-turn segments each cost one. The"
  "game comes with 602 puzzles, each under its category, and its own sound cues.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TARVELLO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is opened at the first cue, not linked, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.18)")
# The fonts that carry the window's metrics where Tahoma and Arial are missing; Qt's Wayland platform plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
