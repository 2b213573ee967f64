# 64-bit ARM Linux (arm64: a Raspberry Pi 3, 4 or 5 with a 64-bit system); used by tools/cross.sh.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debian_triplet aarch64-linux-gnu)
set(qemu_program qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
