# `make package`: a Debian package of everything cmake --install puts under
# /usr.  dpkg-shlibdeps works out the shared libraries; the rest are packages
# the game loads at run time that no library dependency names:
#   qt6-qpa-plugins       the X11 and Wayland platform plugins of Qt
#   fonts-ipafont-*       the Japanese faces every text of the game is set in
# and, recommended, xdg-utils, through which the help page opens in a browser,
# and qt6-translations-l10n, Qt's Japanese words for the file dialog and the
# boxes (the game runs without it, with Qt's English words).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorvan2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Qorvan2 Project")
set(CPACK_PACKAGE_CONTACT "Qorvan2 Project <maintainers@qorvan2.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-colour nonogram game")
set(CPACK_PACKAGE_DESCRIPTION
"Each stage is a small picture in three colour planes, red, green and blue.
Every plane is solved as its own black-and-white nonogram from the numbers
beside its rows and above its columns; a combined view and a preview mix the
planes into the colour picture. The player's marks are kept per stage in an
answer file beside the stage file. Stage packs, a help page and qorstage, a
tool to inspect, build and solve stage files, are included. The game's text
is Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://qorvan2.github.io/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
