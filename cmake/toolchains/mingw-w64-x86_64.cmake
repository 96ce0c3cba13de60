# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX
# threads variant, whose libstdc++ has std::thread and std::mutex), and runs
# the programs it makes under Wine through tests/windows/wine-run, so that
# add_test with a target, gtest_discover_tests and the golden tests work as in
# a native build:
#
#   cmake -S . -B build/windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
#
# (the `windows` preset does this). Programs are linked statically: each .exe
# runs on its own, without libstdc++, libgcc or libwinpthread DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# Headers, libraries and packages of the target; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine keeps its state for this build tree (the prefix, the test display's
# name) in VORTELA_WINE_STATE_DIR; tests/windows/CMakeLists.txt tells more.
set(VORTELA_WINE_STATE_DIR ${CMAKE_BINARY_DIR}/wine)
cmake_path(SET vortela_wine_run NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../../tests/windows/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${vortela_wine_run} --state-dir ${VORTELA_WINE_STATE_DIR})
