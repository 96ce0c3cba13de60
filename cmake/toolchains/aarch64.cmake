# 64-bit Arm Linux with Debian's cross compilers (g++-aarch64-linux-gnu), the
# programs run under qemu-aarch64:
#
#   cmake -S . -B build/aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64.cmake
#
# (the `aarch64` preset does this).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(vortela_triple aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
