# Installed like any desktop program: the launcher starts it in its data folder, its working directory.
include(GNUInstallDirs)
# Fixed modes, whatever the checkout's or the umask's: directories 0755, files 0644, the program 0755.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The program's AppStream id, which names its desktop file and metainfo too: a placeholder under
# example.org, as the homepage is; a real release takes one under a domain its publisher holds.
set(KOMPONENTY_APP_ID org.example.komponenty CACHE STRING "The program's AppStream id (reversed domain name)")
install(TARGETS komponenty RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/komponenty FILES_MATCHING PATTERN "*.txt")
# The launcher's Path names the data folder under the prefix of the install itself (a package's is /usr).
install(CODE "
    set(KOMPONENTY_INSTALLED_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/komponenty\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/resources/komponenty.desktop.in\"
                   \"${CMAKE_CURRENT_BINARY_DIR}/installed/${KOMPONENTY_APP_ID}.desktop\" @ONLY)
    # Installed as any file is, with its mode fixed: configure_file keeps the mode of its source.
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/installed/${KOMPONENTY_APP_ID}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
")
foreach(size 16 32 64)
    install(FILES resources/icons/komponenty-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME komponenty.png)
endforeach()
install(FILES resources/icons/komponenty.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(packaging/komponenty.metainfo.xml.in ${KOMPONENTY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KOMPONENTY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# What a distribution asks of a package: the manual page and the changelog compressed without a
# time stamp, the licence as a machine-readable copyright file, and why the text files are data.
# The manual page's header gets the project's version; the changelog's entries are written by hand
# (tests/version_everywhere.cmake checks that its newest is this version).
configure_file(packaging/komponenty.1.in komponenty.1 @ONLY)
foreach(document ${CMAKE_CURRENT_BINARY_DIR}/komponenty.1 ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
    get_filename_component(name ${document} NAME)
    add_custom_command(OUTPUT ${name}.gz
        COMMAND gzip -9n -c ${document} > ${name}.gz
        DEPENDS ${document} VERBATIM)
endforeach()
add_custom_target(compressed_documents ALL DEPENDS komponenty.1.gz changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/komponenty.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES debian/komponenty.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME komponenty)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME komponenty)
set(CPACK_PACKAGE_VENDOR "komponenty")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching aid showing basic user-interface components in Czech")
# Lines of the extended description stay within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A teaching aid for learners of visual programming. One window shows a dozen"
    "basic user-interface components with Czech texts twice: plain samples on the"
    "left, and on the right the same kinds driven by code: running texts, pixel"
    "noise, a gauge that follows a track bar, a light/dark switch and a memo"
    "restyled by a click. Every sample has a Czech tooltip, a credit line is typed"
    "letter by letter, and a large pane shows the source text of whichever sample"
    "the learner operates.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/komponenty")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "komponenty team <komponenty@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The stored layout's captions fit in Tahoma and in Liberation Sans, which stands in for it;
# DejaVu Sans is wider and would cut them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Wayland desktops then run it natively instead of through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
# A package built for a Debian release whose libraries differ in their interface from Debian 12's
# (tools/cross.sh --on): its version says so (0.1+deb13), and it is newer than the Debian 12 build.
set(KOMPONENTY_PACKAGE_VERSION_SUFFIX "" CACHE STRING "appended to the package's version, as +deb13")
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}${KOMPONENTY_PACKAGE_VERSION_SUFFIX}")
# A cross build (tools/cross.sh) is packaged for the architecture it was built for, not the host's.
if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg-architecture -t${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
include(CPack)
