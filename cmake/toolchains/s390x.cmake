# IBM Z Linux, big-endian, with Debian's cross compilers (g++-s390x-linux-gnu),
# the programs run under qemu-s390x:
#
#   cmake -S . -B build/s390x -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x.cmake
#
# (the `s390x` preset does this).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(vortela_triple s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
