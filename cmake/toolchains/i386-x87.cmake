# 32-bit x86 with the x87 unit doing all floating-point work (-mfpmath=387):
# every intermediate may keep a 64-bit significand in a register, the case
# that catches code which relies on doubles being rounded at each step.
#
#   cmake -S . -B build/i386-x87 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i386-x87.cmake
#
# (the `i386-x87` preset does this). It needs the host's g++ with its 32-bit
# libraries (Debian: g++-12-multilib; gcc-multilib conflicts with the other
# cross compilers). The programs run directly on an x86-64 host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# The kernel's x86 headers (linux-libc-dev) serve both widths, but only
# gcc-multilib, which conflicts with the cross compilers, links /usr/include/asm
# to them: a folder of this build holds that one link instead.
set(vortela_i386_include ${CMAKE_BINARY_DIR}/i386-include)
file(MAKE_DIRECTORY ${vortela_i386_include})
file(CREATE_LINK /usr/include/x86_64-linux-gnu/asm ${vortela_i386_include}/asm SYMBOLIC)
set(CMAKE_C_FLAGS_INIT "-m32 -mfpmath=387 -idirafter ${vortela_i386_include}")
set(CMAKE_CXX_FLAGS_INIT "-m32 -mfpmath=387 -idirafter ${vortela_i386_include}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)

# The x87 unit divides with a 64-bit significand, as divideExtended does, so
# a plain a / b gives the same quotients here (tests/portability).
set(VORTELA_X87_MATH ON)
