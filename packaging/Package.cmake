# The Debian package: cmake --build <build> --target package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillfeed)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillfeed developers <developers@quillfeed.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop news-feed reader with a Chinese interface")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillfeed.org/)
# The summary comes first; CPack indents the lines after it.
set(CPACK_PACKAGE_DESCRIPTION
    "Keeps a tree of folders, RSS channels and web pages, fetches RSS 0.9x/2.0
and RDF feeds, remembers which headlines are new, read or deleted, and
shows channels as headline lists and pages in an embedded browser.")
# The libraries come from the binary; the platform plugin, the Chinese font and
# Qt's own Chinese texts are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
