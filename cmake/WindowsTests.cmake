# The tests' parts of their own on Windows. Included by tests/CMakeLists.txt before its tests; it calls
# system_tests() after them. Cross-built here, they run under Wine (the toolchain's emulator) as on a
# Czech Windows: code page 1250, which Wine takes from the locale.
if(CMAKE_CROSSCOMPILING)
    # The host's folders are on drive Z:, whichever drive the test's working directory is on.
    set(host_folder_prefix "Z:")

    # Wine hands a Windows program none of the Unix environment's variables that start with QT_; it hands
    # WINEQT_X over as QT_X.
    set(qt_ "WINEQT_")

    # Qt's libraries and plugins come from the Qt the tests were built with, and the compiler's runtime
    # libraries too, which the tests load as the program does. Qt's offscreen platform on Windows reads
    # fonts from one folder only: Liberation's, the fonts the tests meet on Linux, where the classic ones
    # are missing.
    get_filename_component(qt_prefix "${QT6_INSTALL_PREFIX}" ABSOLUTE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll OUTPUT_VARIABLE libstdcxx
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll OUTPUT_VARIABLE libwinpthread
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(gcc_runtime "${libstdcxx}" DIRECTORY)
    get_filename_component(pthread_runtime "${libwinpthread}" DIRECTORY)
    set(liberation_fonts /usr/share/fonts/truetype/liberation2)
    if(NOT EXISTS ${liberation_fonts}/LiberationSans-Regular.ttf)
        message(FATAL_ERROR "The tests under Wine need Liberation's fonts in ${liberation_fonts} (Debian's fonts-liberation2)")
    endif()
    set(test_environment ${qt_}QPA_PLATFORM=offscreen ${qt_}ACCESSIBILITY=0 LC_ALL=cs_CZ.UTF-8 WINEDEBUG=-all
        "WINEPATH=Z:${qt_prefix}/${QT6_INSTALL_BINS}\\;Z:${gcc_runtime}\\;Z:${pthread_runtime}"
        "${qt_}PLUGIN_PATH=Z:${qt_prefix}/${QT6_INSTALL_PLUGINS}"
        "${qt_}QPA_FONTDIR=Z:${liberation_fonts}"
        # Without a console, Qt on Windows writes its messages and test results to the debugger.
        ${qt_}FORCE_STDERR_LOGGING=1)
endif()

# What the folder-access helper must refuse above or in an installation is made on the host, in the
# machine's cache (tools/lib.sh; the presets hand it on from $KOMPONENTY_CACHE).
set(KOMPONENTY_CACHE "" CACHE PATH "The machine's cache folder (tools/lib.sh)")

function(system_tests)
    target_link_libraries(tst_soak PRIVATE psapi) # the working set

    # The clipboard of a real window system too: Windows' own under Wine (whose tests run on an X
    # display already).
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME tst_paste_windows COMMAND tst_paste)
        # Each row opens a real window under Wine: about two seconds a row.
        set_tests_properties(tst_paste_windows PROPERTIES ENVIRONMENT "${test_environment};${qt_}QPA_PLATFORM=windows" TIMEOUT 600)
    endif()

    komponenty_test(tst_folder_access)
    target_link_libraries(tst_folder_access PRIVATE komponenty_folder_access)
    # What the helper must refuse above or in an installation: a junction (to a folder beside it), an
    # earlier installation with a link among its folders, a folder open to everyone. Made here, on the
    # host: under Wine a junction or a Windows symbolic link is the host's symbolic link, and a folder's
    # list is its Unix mode, and Wine can make neither itself. In the machine's cache, not in the build
    # folder: a build below a folder others may change (a clone in /tmp) would be refused as that.
    if(NOT KOMPONENTY_CACHE)
        message(FATAL_ERROR "The Windows tests need the machine's cache folder: KOMPONENTY_CACHE (tools/windows.sh sets it)")
    endif()
    set(folder_access_fixture ${KOMPONENTY_CACHE}/folder-access-fixture)
    file(MAKE_DIRECTORY ${folder_access_fixture}/elsewhere ${folder_access_fixture}/earlier ${folder_access_fixture}/open)
    file(CHMOD ${folder_access_fixture}/open DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE
         GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
    file(WRITE ${folder_access_fixture}/earlier/komponenty.exe "")
    file(CREATE_LINK ${folder_access_fixture}/elsewhere ${folder_access_fixture}/junction SYMBOLIC)
    file(CREATE_LINK ${folder_access_fixture}/elsewhere ${folder_access_fixture}/earlier/platforms SYMBOLIC)
    target_compile_definitions(tst_folder_access PRIVATE KOMPONENTY_FOLDER_ACCESS_FIXTURE="${host_folder_prefix}${folder_access_fixture}")
    if(CMAKE_CROSSCOMPILING)
        # Under Wine a drive letter mapped onto a folder is a symbolic link among the prefix's drives: K:
        # onto the public profile, for the time the test runs (tst_folder_access knows the letter).
        set(wine_drives "\${WINEPREFIX:-\$HOME/.wine}/dosdevices")
        add_test(NAME folder_access_map_drive
                 COMMAND sh -c "ln -sfn ../drive_c/users/Public \"${wine_drives}/k:\"")
        add_test(NAME folder_access_unmap_drive COMMAND sh -c "rm -f \"${wine_drives}/k:\"")
        set_tests_properties(folder_access_map_drive PROPERTIES FIXTURES_SETUP wine_mapped_drive)
        set_tests_properties(folder_access_unmap_drive PROPERTIES FIXTURES_CLEANUP wine_mapped_drive)
        set_tests_properties(tst_folder_access PROPERTIES FIXTURES_REQUIRED wine_mapped_drive)
    endif()

    # The installed files carry the licence notice of every library in them.
    add_test(NAME windows_notices
             COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows_notices.py ${PROJECT_BINARY_DIR}
                     ${KOMPONENTY_QT_SOURCE_DIR} ${QT6_INSTALL_PREFIX}/komponenty-built-from.txt)
endfunction()
