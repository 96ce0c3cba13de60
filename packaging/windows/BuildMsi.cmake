# Makes the Windows installer from vortela.wxs with wixl (Debian's msitools):
#
#   cmake -DWXS=vortela.wxs -DPROGRAM=vortela.exe -DPROGRAM_VERSION=1.0.0
#         -DICON=MAINICON.ico -DLICENSE_FILE=LICENSE -DVERSION=1.0.0
#         -DOUTPUT=vortela-1.0.0-x64.msi -DCHANGELOG=debian/changelog -P BuildMsi.cmake
#
# VERSION is the product's; PROGRAM_VERSION is the one in vortela.exe's
# version resource (the same, but for the tests' older installer, which
# packs this program under an older product version).
#
# The same inputs give the same bytes: the codes are derived from them, and
# every time stored in the package is SOURCE_DATE_EPOCH (from the
# environment, or else the date of the newest CHANGELOG entry).
foreach(var WXS PROGRAM PROGRAM_VERSION ICON LICENSE_FILE VERSION OUTPUT CHANGELOG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildMsi.cmake: -D${var}=... is missing")
  endif()
endforeach()

find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(FAKETIME faketime REQUIRED)

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  # The trailer line of the newest entry: " -- Name <address>  Tue, 22 Dec 2026 ..."
  file(STRINGS ${CHANGELOG} trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
  execute_process(COMMAND date --date=${date} +%s OUTPUT_VARIABLE epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# The upgrade code in vortela.wxs is the namespace: a new version gets a new
# product code, which Windows needs to replace the older one in place.
set(namespace 56591C11-0CD6-4656-B24D-4CF3551234E3)
string(UUID product_code NAMESPACE ${namespace} NAME "product ${VERSION}" TYPE SHA1 UPPER)
set(contents "${VERSION}")
foreach(input WXS PROGRAM ICON LICENSE_FILE)
  file(SHA256 ${${input}} hash)
  string(APPEND contents " ${hash}")
endforeach()
string(UUID package_code NAMESPACE ${namespace} NAME "package ${contents}" TYPE SHA1 UPPER)

# wixl takes the files by names relative to the .wxs; the cabinet stores
# each file's modification time.
set(stage ${OUTPUT}.files)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY_FILE ${PROGRAM} ${stage}/vortela.exe)
file(COPY_FILE ${ICON} ${stage}/vortela.ico)
file(COPY_FILE ${LICENSE_FILE} ${stage}/LICENSE.txt)
file(COPY_FILE ${WXS} ${stage}/vortela.wxs)
execute_process(COMMAND touch --no-dereference --date=@${epoch}
                        ${stage}/vortela.exe ${stage}/vortela.ico ${stage}/LICENSE.txt
                COMMAND_ERROR_IS_FATAL ANY)

# wixl stamps the package with the clock's time and a random package code
# (it ignores Package/@Id): it runs on a clock stopped at the epoch, and
# msibuild then writes the derived code into the summary.
execute_process(COMMAND date --utc --date=@${epoch} "+%Y-%m-%d %H:%M:%S"
                OUTPUT_VARIABLE stopped_clock OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(on_stopped_clock ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} ${stopped_clock})
execute_process(
  COMMAND ${on_stopped_clock} ${WIXL} --arch x64 --output ${OUTPUT}.tmp
          -D Version=${VERSION} -D ProductCode={${product_code}} -D PackageCode={${package_code}}
          -D ProgramFile=vortela.exe -D IconFile=vortela.ico -D LicenseFile=LICENSE.txt
          vortela.wxs
  WORKING_DIRECTORY ${stage}
  COMMAND_ERROR_IS_FATAL ANY)
# msibuild -s sets the subject, author, template and code together: the
# first three as wixl wrote them.
execute_process(COMMAND ${MSIINFO} suminfo ${OUTPUT}.tmp OUTPUT_VARIABLE summary
                COMMAND_ERROR_IS_FATAL ANY)
foreach(field Subject Author Template)
  string(REGEX MATCH "${field}: [^\n]*" line "${summary}")
  string(REPLACE "${field}: " "" ${field} "${line}")
endforeach()
execute_process(
  COMMAND ${on_stopped_clock} ${MSIBUILD} ${OUTPUT}.tmp
          -s "${Subject}" "${Author}" "${Template}" {${package_code}}
  COMMAND_ERROR_IS_FATAL ANY)
# wixl leaves the File table's version empty, and Windows Installer would
# treat the program as an unversioned file, replaced or kept by its dates:
# it gets the four-part version of its resource, and that resource's
# language (U.S. English).
execute_process(
  COMMAND ${on_stopped_clock} ${MSIBUILD} ${OUTPUT}.tmp
          -q "UPDATE `File` SET `Version` = '${PROGRAM_VERSION}.0', `Language` = '1033' WHERE `File` = 'vortela.exe'"
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE_RECURSE ${stage})
