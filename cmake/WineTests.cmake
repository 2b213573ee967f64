# The tests cross-built for Windows, run under Wine (the toolchain's emulator) as on a Czech Windows:
# code page 1250, which Wine takes from the locale. Included by tests/CMakeLists.txt.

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
