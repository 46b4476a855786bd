# The Debian package: `cpack -G DEB` in the build folder writes
# evakplan_<version>_<arch>.deb. The shared libraries the program links come
# from dpkg-shlibdeps; what Qt loads at run time as plugins or data, and so
# no library scan can see, is listed by hand.
set(CPACK_PACKAGE_NAME evakplan)
set(CPACK_PACKAGE_VENDOR "Ovelta")
set(CPACK_PACKAGE_CONTACT "Ovelta <support@ovelta.ru>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design evacuation time of people from a building (GOST 12.1.004-91)")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program for fire-safety engineers. The engineer draws an evacuation scheme \
over the floor plans (entries with their people, plain nodes, exits and the path sections \
between them, on up to 255 floors); the program checks the scheme, runs the people-flow \
calculation of GOST 12.1.004-91 appendix 2 and writes the derivation as an RTF report. \
The program and its guide are in Russian.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-qpa-plugins: the X11 (xcb) window platform; qt6-image-formats-plugins:
# MNG pictures; qt6-translations-l10n: Russian texts of Qt's own dialogs;
# fonts for the window, the canvas labels and the reports (Liberation: the
# metric twins of Arial and Times New Roman); xdg-utils opens the report with
# the desktop's word processor.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, fonts-dejavu-core, fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer")

include(CPack)
