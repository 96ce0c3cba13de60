# CPack settings for the Debian package: `cpack -G DEB` in the build folder
# writes vortela_<version>_<arch>.deb, e.g. vortela_1.0.0_amd64.deb, holding
# the files of the install component `vortela` under /usr.
#
# The package's dependencies are read from the program's shared libraries
# (dpkg-shlibdeps), so they follow whatever Qt the build linked against.
set(VORTELA_PACKAGE_MAINTAINER "The Vortela developers <vortela@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortela)
set(CPACK_PACKAGE_VENDOR "The Vortela developers")
set(CPACK_PACKAGE_CONTACT "${VORTELA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/vortela/vortela)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for whole numbers, results to 15 significant digits")
set(CPACK_PACKAGE_DESCRIPTION [=[
Vortela is a small calculator in one fixed window: a display line and
sixteen keys for the digits, the four operators, equals and clear. Enter
a whole number, pick an operator, enter a second whole number and press
equals; the result is shown with 15 significant digits and the decimal
symbol of the user's locale.

Every result is computed the same way on every machine: the steps that
need more precision than a double run in integer arithmetic, never in a
floating-point type whose width depends on the compiler.]=])

# Only the program's own files; see the component in CMakeLists.txt.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};vortela;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without Qt's Wayland plugin the program still runs on a Wayland desktop,
# through XWayland; with it, it runs natively.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
