# The Windows packages, from the mingw-w64 build's install rules (src/win32 installs dovrina.exe
# alone), both in build/package:
# - dovrina-<version>-win64.exe, the Italian installer (NSIS, the script packaging/windows/
#   NSIS.template.in): for the user alone under the profile, or for all users in Program Files;
# - dovrina-<version>-win64.zip, dovrina.exe alone, to run from any folder: it writes no files.
# Included from Packaging.cmake, which sets the name, vendor, version and description shared with
# the Debian package, and strips what ships (CPACK_STRIP_FILES, with the toolchain's strip).
set(CPACK_GENERATOR NSIS ZIP)

set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
# The zip holds the program at its root, not in a folder named after the archive.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# CPack takes NSIS.template.in from here instead of its own English, all-users one.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME ${PROJECT_NAME})
# One folder name (Programs or Program Files) and one uninstall key, unversioned.
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
# The program's file, as src/win32 names its target's output: the shortcuts lead to it.
get_target_property(dovrina_output_name Dovrina OUTPUT_NAME)
set(CPACK_DOVRINA_PROGRAM_EXE ${dovrina_output_name}${CMAKE_EXECUTABLE_SUFFIX})
# The welcome and finish pages show the program's icon (packaging/windows renders it).
set(CPACK_DOVRINA_WELCOME_BITMAP ${DOVRINA_WINDOWS_WELCOME_BITMAP})
