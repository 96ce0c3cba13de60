# The compiler and linker flags of the program users get: hardened as
# Debian hardens its packages, and built so that two builds of one commit in
# different folders give the same bytes.
#
#   VORTELA_HARDENING=ON     (the app, release, ci and windows presets)
#     Linux: the flags of `dpkg-buildflags` with hardening=+all, e.g.
#       -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
#       -Werror=format-security -Wl,-z,relro -Wl,-z,now
#     plus -fstack-clash-protection and -fcf-protection where this dpkg does
#     not give them yet (Debian 12's does not), and PIE.
#     Windows (MinGW-w64): the stack protector and _FORTIFY_SOURCE (both
#     through libssp, linked statically), and ASLR with high-entropy
#     addresses and DEP marked in the image.
#   VORTELA_REPRODUCIBLE=ON  (the same presets)
#     The source and build folders mapped to fixed names in everything the
#     compiler writes (-ffile-prefix-map), and on Windows no link time in
#     the image's header.
#
# Both apply to every target of the build, tests included, and are off by
# default: the sanitizer and fuzzing builds bring their own instrumentation,
# and a debug build wants its real paths.
option(VORTELA_HARDENING "Harden the program as Debian's packages are (dpkg-buildflags)" OFF)
option(VORTELA_REPRODUCIBLE "Build paths and link times left out of what the build writes" OFF)

include(CheckCXXCompilerFlag)

# vortela_dpkg_buildflags(<var> <flags>): dpkg-buildflags --get <flags> with
# hardening=+all, as a list. The optimisation level and debug information
# stay the build type's, and the path mapping is VORTELA_REPRODUCIBLE's.
# It runs in the C locale: the flags do not depend on it, and with a locale
# that is not installed perl would print six lines of "Setting locale
# failed" for each call.
function(vortela_dpkg_buildflags var name)
  set(maint_options "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "${maint_options}" "DEB_${name}_MAINT_STRIP=-g -O2"
            ${VORTELA_DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${var} ${flags} PARENT_SCOPE)
endfunction()

# vortela_add_flag_if_supported(<list var> <flag>): appends the flag unless
# the list holds it already or the compiler refuses it.
function(vortela_add_flag_if_supported var flag)
  if(NOT flag IN_LIST ${var})
    string(MAKE_C_IDENTIFIER "VORTELA_HAS${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
      list(APPEND ${var} ${flag})
    endif()
  endif()
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

if(VORTELA_HARDENING)
  if(WIN32)
    # Windows checks the stack itself as it grows (stack probes), and binds
    # imports at load time; Control Flow Guard needs a compiler and linker
    # that MinGW-w64's GCC does not have.
    set(compile_flags -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
    set(link_flags -fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va
                   -Wl,--nxcompat)
  else()
    find_program(VORTELA_DPKG_BUILDFLAGS dpkg-buildflags)
    if(VORTELA_DPKG_BUILDFLAGS)
      vortela_dpkg_buildflags(cppflags CPPFLAGS)
      vortela_dpkg_buildflags(cxxflags CXXFLAGS)
      vortela_dpkg_buildflags(link_flags LDFLAGS)
      set(compile_flags ${cppflags} ${cxxflags})
    else()
      # What dpkg-buildflags gives on Debian 12, for systems without dpkg.
      message(STATUS "dpkg-buildflags not found: hardening with Debian 12's flags")
      set(compile_flags -Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                        -Werror=format-security)
      set(link_flags -Wl,-z,relro -Wl,-z,now)
    endif()
    vortela_add_flag_if_supported(compile_flags -fstack-clash-protection)
    vortela_add_flag_if_supported(compile_flags -fcf-protection)
    # -fPIE and -pie, whatever the compiler's default.
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()
  message(STATUS "Hardening: ${compile_flags} | ${link_flags}")
  add_compile_options(${compile_flags})
  add_link_options(${link_flags})
endif()

if(VORTELA_REPRODUCIBLE)
  # GCC tries the last map first: the build folder, which usually lies
  # inside the source folder.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
  if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
  endif()
endif()
