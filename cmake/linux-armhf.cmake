# 32-bit ARM Linux with hardware floating point (armhf: every Raspberry Pi with a 32-bit system);
# used by tools/cross.sh.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(debian_triplet arm-linux-gnueabihf)
set(qemu_program qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
