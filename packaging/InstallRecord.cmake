# What `cmake --install` put where, kept for `cmake -P <build>/uninstall.cmake`.
#
# install_manifest.txt names the files of the last install alone: a second
# `cmake --install build/app --prefix ~/.local` replaces the first one's
# list, and it names no folders. Here each install adds to a record of its
# prefix in <build>/install-records/ (one file per prefix, so that root's
# record of /usr/local and a user's of ~/.local do not share a file):
#
#   prefix /home/ann/.local
#   dir /home/ann/.local/share/metainfo      (a folder this install made)
#   file /home/ann/.local/bin/vortela
#
# A staged install (DESTDIR set, as cpack does) is no install on this
# machine and is not recorded. The environment variable
# VORTELA_INSTALL_RECORDS names another folder for the records, for the
# install and uninstall.cmake alike (the packaging test's installs keep
# theirs apart from the user's).
#
#   vortela_install_record_begin(<folder>...)  before the install rules: the
#       folders (relative to the prefix) that they install into
#   vortela_install_record_end()               after them

set(VORTELA_INSTALL_RECORDS ${CMAKE_BINARY_DIR}/install-records)
# Made now, by whoever configures: an install as root may write its record
# in a build tree of another user, and a later install as that user must
# still be able to add its own.
file(MAKE_DIRECTORY ${VORTELA_INSTALL_RECORDS})
configure_file(${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake.in ${CMAKE_BINARY_DIR}/uninstall.cmake
               @ONLY)

function(vortela_install_record_begin)
  install(CODE "
    # The folders along the install's paths that are not there yet: the
    # install makes them, and uninstall.cmake removes them again.
    set(vortela_made_dirs)
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      foreach(dir ${ARGN})
        cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
        while(NOT EXISTS \"\${dir}\")
          list(APPEND vortela_made_dirs \"\${dir}\")
          cmake_path(GET dir PARENT_PATH dir)
        endwhile()
      endforeach()
    endif()
  " ALL_COMPONENTS)
endfunction()

function(vortela_install_record_end)
  install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      set(vortela_records \"${VORTELA_INSTALL_RECORDS}\")
      if(DEFINED ENV{VORTELA_INSTALL_RECORDS})
        set(vortela_records \"\$ENV{VORTELA_INSTALL_RECORDS}\")
      endif()
      string(MD5 vortela_record \"\${CMAKE_INSTALL_PREFIX}\")
      set(vortela_record \"\${vortela_records}/\${vortela_record}.txt\")
      set(vortela_lines)
      if(EXISTS \"\${vortela_record}\")
        file(STRINGS \"\${vortela_record}\" vortela_lines)
        list(FILTER vortela_lines EXCLUDE REGEX \"^prefix \")
      endif()
      foreach(dir IN LISTS vortela_made_dirs)
        list(APPEND vortela_lines \"dir \${dir}\")
      endforeach()
      foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        list(APPEND vortela_lines \"file \${file}\")
      endforeach()
      list(REMOVE_DUPLICATES vortela_lines)
      list(SORT vortela_lines)
      list(PREPEND vortela_lines \"prefix \${CMAKE_INSTALL_PREFIX}\")
      list(JOIN vortela_lines \"\\n\" vortela_lines)
      file(WRITE \"\${vortela_record}\" \"\${vortela_lines}\\n\")
    endif()
    # CMake writes install_manifest.txt next, and fails on one that an
    # install as root left in this user's tree: the folder is the user's, so
    # the old list may go, and the record above keeps what it named.
    file(GLOB vortela_manifests \"${CMAKE_BINARY_DIR}/install_manifest*.txt\")
    foreach(manifest IN LISTS vortela_manifests)
      execute_process(COMMAND test -w \"\${manifest}\" RESULT_VARIABLE vortela_status)
      if(NOT vortela_status EQUAL 0)
        file(REMOVE \"\${manifest}\")
      endif()
    endforeach()
  " ALL_COMPONENTS)
endfunction()
