# The Windows installer, CPack's NSIS generator run by Debian's makensis: build/package/
# dovrina-<version>-win64.exe puts dovrina.exe (its install rule is src/win32's) in
# Program Files\Dovrina, with a Start-menu entry, an uninstaller and its Add/Remove Programs entry.
# `/S` installs and uninstalls silently. Included from Packaging.cmake, which sets the name, vendor,
# version and description shared with the Debian package.
set(CPACK_GENERATOR NSIS)

set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_DISPLAY_NAME ${PROJECT_NAME})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# One folder name for Program Files and the Start menu, and one uninstall key, unversioned: a newer
# version installs over the older one instead of beside it.
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})

# A 64-bit installer for a 64-bit program: a 32-bit one would write its uninstall entry to the
# 32-bit registry view (WOW6432Node).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

# The program's file, as src/win32 names its target's output. It lies in the install root, which
# CPACK_PACKAGE_EXECUTABLES would spell $INSTDIR\.\ in the Start-menu entry: the entry is made here.
set(dovrina_exe dovrina.exe)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${dovrina_exe})
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${PROJECT_NAME}.lnk\" \"$INSTDIR\\${dovrina_exe}\"")
# The uninstaller removes the vendor's key below Software only if nothing else of the vendor is
# there; it runs this after it has removed its own subkey.
string(CONCAT CPACK_NSIS_DELETE_ICONS_EXTRA
    "Delete \"$SMPROGRAMS\\$MUI_TEMP\\${PROJECT_NAME}.lnk\"\n"
    "DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
