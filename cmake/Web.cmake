# The browser (Qt for WebAssembly, tools/web.sh), where Qt is linked statically; set before Qt is
# found and the targets are made: what the component layer does the browser's way, how a program is
# compiled, linked and installed.

# No native hardening: the browser keeps the program in its own sandbox, and the flags do not apply to
# WebAssembly.
set(KOMPONENTY_HARDEN OFF)
# Qt's plugins' CMake packages are read as Qt is found: Debian's Qt skips them unless told otherwise,
# and a static Qt needs them to link the browser's platform plugin in.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# The POSIX file layer of emscripten's in-memory file system; the browser's repeating timer as the
# clock; the browser's own expose events; what is said for a screen reader written into the page's
# live region.
set(system_sources src/toolkit/system/CodePagePosix.cpp src/toolkit/system/FileBytesPosix.cpp
                   src/toolkit/system/SystemClockWeb.cpp src/toolkit/system/WindowSystemWeb.cpp
                   src/toolkit/system/SpeakerWeb.cpp)
set(system_libraries)

# The program's errors are C++ exceptions that its error handler catches: emscripten lets them be
# caught only when asked to, in every part compiled and at the link.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
# Asyncify lets a modal box's exec() wait in the browser's event loop: without it the box would
# return at once and the set-up run on past its error.
add_link_options(-sASYNCIFY -Os -sDISABLE_EXCEPTION_CATCHING=0)

# A program for the browser: Qt's own executable brings the browser's loader files, and the program
# names Qt Widgets itself, so that Qt's finalizer finds Qt Gui's plugins (the browser's platform among
# them) and links them in. The benchmarks' programs are made alike, so that they weigh the same.
function(komponenty_program target)
    qt_add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
endfunction()

# The page fetches the text files while the program loads and holds its start until they are in place.
set(system_program_sources)
set(system_program_properties QT_WASM_EXTRA_EXPORTED_METHODS "addRunDependency,removeRunDependency")

# The page's folder (cmake --install).
set(system_install cmake/InstallWeb.cmake)
