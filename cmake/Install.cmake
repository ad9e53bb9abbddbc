# Installing the game: its own folder, a launcher on the PATH, a desktop entry and the icon.
# The program and its data go to ${TARVELLO_INSTALL_DIR} (see ui/ and data/). The launcher reaches the program by a
# path relative to itself, so an installed tree still starts after being moved or installed with --prefix.
file(RELATIVE_PATH TARVELLO_LAUNCH_PATH
  "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_PREFIX}/${TARVELLO_INSTALL_DIR}/tarvello")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/tarvello.sh.in ${CMAKE_BINARY_DIR}/launcher/tarvello @ONLY)

install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/tarvello DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/tarvello.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 16 32)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/tarvello-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tarvello.png)
endforeach()
