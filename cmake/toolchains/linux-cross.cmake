# Shared part of the Debian cross toolchains (aarch64.cmake, s390x.cmake):
# the target's compilers, headers and libraries from /usr/<triple>, and its
# programs run under qemu-user with that folder as the target's root, so that
# add_test with a target and gtest_discover_tests work as in a native build.
# The includer sets vortela_triple and CMAKE_SYSTEM_PROCESSOR first.
#
# Programs stay dynamically linked: a static glibc ignores LOCPATH, which the
# decimal-symbol tests rely on.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${vortela_triple}-gcc)
set(CMAKE_CXX_COMPILER ${vortela_triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${vortela_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${vortela_triple})
