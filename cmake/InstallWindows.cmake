# The installed files of the Windows build, in one flat folder: the program, the Qt and compiler
# libraries it loads, the platform and style plugins, the text files beside the program (the working
# directory the shortcuts give it), and the licences. tools/windows.sh installs them into a staging
# folder, and tools/windows-package.sh packs that three ways.
install(TARGETS komponenty RUNTIME DESTINATION .)
install(DIRECTORY data/ DESTINATION . FILES_MATCHING PATTERN "*.txt")

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
set(qt_files Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms\\qwindows.dll)
# The system's own look for the controls Qt draws; without it Qt falls back to Fusion.
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
    list(APPEND qt_files styles\\qwindowsvistastyle.dll)
endif()

# The compiler's runtime, which programs built with mingw-w64 load as libraries of their own.
set(runtime_libraries)
if(MINGW)
    foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
            message(FATAL_ERROR "The compiler's runtime library ${runtime} was not found")
        endif()
        install(FILES "${runtime_path}" DESTINATION .)
        list(APPEND runtime_libraries "${runtime_path}")
    endforeach()
endif()

# The licences: the program's MIT licence beside it; in licences\ Qt's notice, the notices of the
# third-party code built into Qt and of the compiler's runtime, made from the sources themselves:
# the Qt source the libraries were built from (tools/windows.sh records which of its files the
# compiler read) and the runtime's Debian packages. A build on Windows itself, with Qt from Qt's
# installer, has neither: it leaves the notices out unless asked, and is then no build to hand on.
option(KOMPONENTY_LICENCE_NOTICES "Make the licence notices of the Windows libraries (needs Debian's Qt source and dpkg, as tools/windows.sh has them)"
       ${CMAKE_CROSSCOMPILING})
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
if(NOT KOMPONENTY_LICENCE_NOTICES)
    message(STATUS "The installed files carry no licence notices of Qt and the compiler's runtime "
                   "(KOMPONENTY_LICENCE_NOTICES is off): fine for trying the program, not for handing it on")
    return()
endif()
set(KOMPONENTY_QT_SOURCE_DIR "" CACHE PATH "The Qt source the Windows Qt was built from (tools/windows.sh sets it)")
set(built_from "${QT6_INSTALL_PREFIX}/komponenty-built-from.txt")
if(NOT IS_DIRECTORY "${KOMPONENTY_QT_SOURCE_DIR}" OR NOT EXISTS "${built_from}")
    message(FATAL_ERROR "The licence notices need the Qt source (KOMPONENTY_QT_SOURCE_DIR) and ${built_from}, "
                        "which tools/windows.sh leaves when it builds Qt; -DKOMPONENTY_LICENCE_NOTICES=OFF "
                        "builds without them")
endif()
set(notices "${CMAKE_BINARY_DIR}/licences")
set(qt_file_arguments)
foreach(qt_file ${qt_files})
    list(APPEND qt_file_arguments --qt-file "${qt_file}")
endforeach()
execute_process(COMMAND python3 "${PROJECT_SOURCE_DIR}/packaging/windows/notices.py"
                        --qt-source "${KOMPONENTY_QT_SOURCE_DIR}" --built-from "${built_from}"
                        --template "${PROJECT_SOURCE_DIR}/packaging/windows/Qt-LGPL.txt.in" --out "${notices}"
                        --version "${PROJECT_VERSION}" ${qt_file_arguments} ${runtime_libraries}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${built_from}"
             "${PROJECT_SOURCE_DIR}/packaging/windows/notices.py" "${PROJECT_SOURCE_DIR}/packaging/windows/Qt-LGPL.txt.in")
install(DIRECTORY "${notices}/" DESTINATION licences)
