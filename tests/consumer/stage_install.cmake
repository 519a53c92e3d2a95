# Run with cmake -P: installs the build tree BUILD_DIR into a fresh PREFIX (a staging
# install for the consumer test), removes the consumer's old build folder
# CONSUMER_BUILD, and checks that the programs, the library, its headers and the package
# configuration are in place (LIBDIR: the library folder below PREFIX).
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
if(EXISTS "${PREFIX}/include/tarnvale/EF_Module/keyword_table.h")
  message(FATAL_ERROR "an internal header was installed: EF_Module/keyword_table.h")
endif()
