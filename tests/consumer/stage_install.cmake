# Run with cmake -P: installs the build tree BUILD_DIR into a fresh PREFIX (a staging
# install for the consumer test), removes the consumer's old build folder
# CONSUMER_BUILD, and checks that the programs, the library, its headers and the package
# configuration are in place and that no internal header is (LIBDIR: the library folder
# below PREFIX).
cmake_minimum_required(VERSION 3.25)
foreach(variable BUILD_DIR PREFIX CONSUMER_BUILD LIBDIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "stage_install.cmake needs -D ${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
  bin/quarn
  bin/ensim-info
  bin/met-grid
  bin/met-fetch
  ${LIBDIR}/libEF_Module.a
  ${LIBDIR}/libEF_ParseUtilities.a
  ${LIBDIR}/libtarnvale_text_format.a
  include/tarnvale/EF_Module.h
  include/tarnvale/EF_Module/records.h
  include/tarnvale/EF_ParseUtilities.h
  include/tarnvale/text_format/fixed_text.h
  ${LIBDIR}/cmake/tarnvale/tarnvaleConfig.cmake
  ${LIBDIR}/cmake/tarnvale/tarnvaleConfigVersion.cmake
  ${LIBDIR}/cmake/tarnvale/tarnvaleTargets.cmake)
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The installed headers are exactly those that EF_Module.h reaches through its
# #include "..." lines: each of them is there, and nothing else is.
set(include_root "${PREFIX}/include/tarnvale")
set(reached)
set(pending EF_Module.h)
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST reached)
    continue()
  endif()
  if(NOT EXISTS "${include_root}/${header}")
    message(FATAL_ERROR "EF_Module.h needs ${header}, which is not installed")
  endif()
  list(APPEND reached "${header}")
  file(STRINGS "${include_root}/${header}" include_lines REGEX "^#include \"")
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND pending "${included}")
  endforeach()
endwhile()
file(GLOB_RECURSE installed_headers LIST_DIRECTORIES false RELATIVE "${include_root}"
  "${include_root}/*")
list(REMOVE_ITEM installed_headers ${reached})
if(installed_headers)
  message(FATAL_ERROR "installed, but not needed by EF_Module.h: ${installed_headers}")
endif()

# Headers of the library's and the converter's internals, named once more in case the
# rule above is ever loosened.
foreach(internal keyword_table.h free_format_reader.h free_format_line.h fixed_field.h
    numbers.h letter_case.h messages.h header_walk.h area_tarnvale.h missing_values.h)
  file(GLOB_RECURSE found "${PREFIX}/${internal}")
  if(found)
    message(FATAL_ERROR "an internal header was installed: ${found}")
  endif()
endforeach()
