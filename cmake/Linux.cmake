# Linux (and any other system that is neither Windows nor the browser), set before the targets are made:
# what the component layer does the system's own way, how a program is linked and installed.
# Decoding in the ANSI code page and reading a file's bytes the POSIX way; the timers' clock a timer
# file descriptor (other systems have no clock of their own: Qt's timers serve); expose events as X11
# and Wayland send them; no speaker beside the screen reader's own bus (AT-SPI).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(system_clock src/toolkit/system/SystemClockLinux.cpp)
else()
    set(system_clock src/toolkit/system/SystemClockOther.cpp)
endif()
set(system_sources src/toolkit/system/CodePagePosix.cpp src/toolkit/system/FileBytesPosix.cpp ${system_clock}
                   src/toolkit/system/WindowSystemDesktop.cpp src/toolkit/system/SpeakerDesktop.cpp)
set(system_libraries)

if(KOMPONENTY_HARDEN AND NOT KOMPONENTY_SANITIZE)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

function(komponenty_program target)
    add_executable(${target} ${ARGN})
endfunction()

# A Debian package (cpack), as a desktop program of the system is installed.
set(system_install cmake/InstallLinux.cmake)
