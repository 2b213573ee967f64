# The files of the Windows installer, in one flat folder: the program, the Qt and compiler libraries
# it loads, the platform and style plugins, the text files beside the program (its working directory),
# and the licences. tools/windows.sh installs them into a staging folder and packs that with NSIS.
install(TARGETS komponenty RUNTIME DESTINATION .)
install(DIRECTORY data/ DESTINATION . FILES_MATCHING PATTERN "*.txt")

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# The system's own look for the controls Qt draws; without it Qt falls back to Fusion.
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()

# The compiler's runtime, which programs built with mingw-w64 load as libraries of their own.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
        message(FATAL_ERROR "The compiler's runtime library ${runtime} was not found")
    endif()
    install(FILES "${runtime_path}" DESTINATION .)
endforeach()

# The program under MIT, Qt under the LGPL version 3 with where to get its source.
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES packaging/windows/Qt-LGPL.txt /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
        DESTINATION licences)
