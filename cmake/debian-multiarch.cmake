# Cross-building for another Linux architecture with Debian's multiarch: the target's libraries (Qt
# among them) are installed beside the host's, under /usr/lib/<triplet>, and found there by the
# compiler and by CMake; moc, rcc and uic are the host's. Included by the toolchain file of each
# architecture after it has set `debian_triplet` and `qemu_program`.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${debian_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${debian_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${debian_triplet})

# The target's libraries, headers and packages (Qt's among them) are found under /usr/lib/<triplet> and
# /usr/include/<triplet>, which CMAKE_LIBRARY_ARCHITECTURE puts first in every search: multiarch needs
# no separate root, and CMAKE_FIND_ROOT_PATH stays empty, so that these modes re-root nothing. They
# matter only where a root is given (a sysroot, -DCMAKE_FIND_ROOT_PATH=...): libraries then come from
# it alone, programs never.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Tests and other built programs run under qemu's user-mode emulation, called directly (binfmt may
# not be set up); it finds the target's dynamic loader at its usual place, installed by multiarch.
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu_program})

# pkg-config (through which Qt's CMake files find some of their libraries) reads the target's files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${debian_triplet}/pkgconfig:/usr/share/pkgconfig)
