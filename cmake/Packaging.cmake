# `make package`: CPack from the install rules. A Linux build makes the Debian package, the Windows
# build (preset windows) the Italian installer and the portable zip.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME dovrina)
set(CPACK_PACKAGE_VENDOR Dovrina)
# The version is project()'s, as everywhere else it is recorded.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cardiovascular risk calculator for physicians")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Dovrina estimates the 5- and 10-year cardiovascular risk (Framingham\n"
    "equations) and LDL cholesterol (Friedewald formula) and advises on statins,\n"
    "in one window with an Italian user interface. It reads and writes no files,\n"
    "settings or network.")
# What ships carries no debug information (the builds are RelWithDebInfo); the toolchain's strip.
set(CPACK_STRIP_FILES ON)

# A source tarball must never sweep up the build trees or the repository.
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\.git/" "/\\.cache/")

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dovrina <dovrina@example.org>")
    set(CPACK_DEBIAN_PACKAGE_SECTION science)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Loaded at run time, so dpkg-shlibdeps cannot see them: the fonts from /usr/share/wine/fonts,
    # the toolkit's Italian texts (qtbase_it.qm) from Qt's translations directory, the patient
    # sheet's face (DejaVu Sans) through fontconfig.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-dejavu-core, qt6-translations-l10n")
endif()

include(CPack)
