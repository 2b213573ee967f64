# Windows (built here with mingw-w64, tools/windows.sh), set before the targets are made: what the
# component layer does the system's own way, how a program is compiled, linked and installed.

# <windows.h> without its min and max macros, which would break std::min and std::max, and without
# the rarely used parts (sockets, COM, the shell), whose names would clash with ours and slow every build.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)

# Decoding in the user's ANSI code page, file names as Windows gives them, a high-resolution waitable
# timer as the 1 ms clock (winmm: the timer resolution it needs), no speaker beside UI Automation.
set(system_sources src/toolkit/system/CodePageWindows.cpp src/toolkit/system/FileBytesWindows.cpp
                   src/toolkit/system/SystemClockWindows.cpp src/toolkit/system/WindowSystemDesktop.cpp
                   src/toolkit/system/SpeakerDesktop.cpp)
set(system_libraries winmm)

if(KOMPONENTY_HARDEN AND NOT KOMPONENTY_SANITIZE)
    # Address randomisation and no executable data, as Windows expects of a program today; the
    # stack protector's and the fortified functions' checks come from GCC's libssp.
    add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
endif()

function(komponenty_program target)
    add_executable(${target} ${ARGN})
endfunction()

# The program itself: its icon and version as Explorer shows them, and a window program (no console
# opens beside it).
include(cmake/WindowsVersion.cmake)
windows_version(${PROJECT_VERSION} windows_version_numbers)
string(REPLACE "." "," windows_version_numbers "${windows_version_numbers}")
configure_file(resources/komponenty.rc.in komponenty.rc @ONLY)
set(system_program_sources ${CMAKE_CURRENT_BINARY_DIR}/komponenty.rc)
set(system_program_properties WIN32_EXECUTABLE ON)

# The packages' helper, built with the program.
set(system_subdirectories packaging/windows/helpers)
# The installed files of the setup program, the MSI and the zip (tools/windows.sh packs them).
set(system_install cmake/InstallWindows.cmake)
