# Installing the game like any Linux game, and packaging it as a .deb.
#
#   <prefix>/lib/classic-thornhop/thornhop   the program
#   <prefix>/lib/classic-thornhop/Data/604/  its data, read from beside it
#   <prefix>/bin/thornhop                    the command that starts it there
#   <prefix>/share/applications/classic-thornhop.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/classic-thornhop.png
#
# The program folder is not the player's to write; the game then keeps its
# saves and screenshots under the player's data home.

set(THORNHOP_GAME_DIR lib/classic-thornhop)

install(TARGETS thornhop RUNTIME DESTINATION ${THORNHOP_GAME_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Data/604 DESTINATION ${THORNHOP_GAME_DIR}/Data
        FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.ogg")
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/thornhop DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons
        FILES_MATCHING PATTERN "classic-thornhop.png")

# The menu entry names the command by its full path, which is known only when
# installing (cmake --install --prefix and cpack choose their own prefix).
install(CODE "
  set(THORNHOP_COMMAND \"\${CMAKE_INSTALL_PREFIX}/bin/thornhop\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/classic-thornhop.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/classic-thornhop.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME classic-thornhop)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Classic Thornhop developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-button arcade game: roll a bouncing ball past the spikes")
set(CPACK_PACKAGE_DESCRIPTION
    "A ball bounces on the spot above the floor; while you hold the go control the spike course scrolls past. Every spike you pass scores, and the first spike the ball touches ends the run. Three courses, local top-five and last-five lists, and online scores.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Classic Thornhop developers <thornhop@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are the run-time libraries the program is linked with, as
# dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a display driver the window cannot open on most machines.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
