# The Debian package: cpack -G DEB in a release build configured with
# CMAKE_INSTALL_PREFIX=/usr (tools/vozi.sh package does both) makes
# vozi_<version>_<arch>.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vozi)
set(CPACK_PACKAGE_VENDOR "The vozi developers")
set(CPACK_PACKAGE_CONTACT "The vozi developers <vozi@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[Hearts for blind and low-vision players, played by ear
The card game Hearts (红心大战) against three computer players, played
entirely from the keyboard. Nothing of the table is drawn: the card under
the cursor, the state of the trick and every result are text that a screen
reader speaks, each action is confirmed by a short sound, and background
music plays unless it is switched off. The game's texts are Chinese.]])

# The libraries the program links are found by dpkg-shlibdeps. Qt's window
# system plugins are loaded at run time, where it cannot see them; without
# them the window cannot open. SDL2_mixer (with SDL2) is loaded at run time
# too, off the thread that shows the window: without it the game is silent.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsdl2-mixer-2.0-0")
# The game is heard through a screen reader, and low-vision players read its
# Chinese texts, for which a Debian desktop in another language may lack a font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "orca, fonts-wqy-microhei | fonts-noto-cjk")

include(CPack)
