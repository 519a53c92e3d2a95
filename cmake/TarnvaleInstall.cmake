# Installation: the programs quarn, met-sta-list, met-fetch, met-grid, ensim-info and
# ensim-plot; the EnSim header library (EF_Module, EF_ParseUtilities and the text_format
# unit its records use) with the headers that EF_Module.h includes, and a CMake package,
# so that another project can write
#   find_package(tarnvale 3 REQUIRED)
#   target_link_libraries(app PRIVATE tarnvale::EF_Module)
# The headers keep their layout under <prefix>/include/tarnvale, which the targets put on
# the include path: #include "EF_Module.h" works as it does inside this project.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TARNVALE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarnvale)

# A library file named libtext_format.a would be too plain a name in a shared lib folder.
set_target_properties(text_format PROPERTIES OUTPUT_NAME tarnvale_text_format)

# What is installed, built by one target, tarnvale_installed: make demo builds it, so that
# an install after the demo finds everything built.
set(tarnvale_installed_programs quarn met-sta-list met-fetch met-grid ensim-info
  ensim-plot)
set(tarnvale_installed_libraries EF_Module EF_ParseUtilities text_format)
add_custom_target(tarnvale_installed)
add_dependencies(tarnvale_installed ${tarnvale_installed_programs} ${tarnvale_installed_libraries})

install(TARGETS ${tarnvale_installed_programs}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${tarnvale_installed_libraries}
  EXPORT tarnvaleTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnvale)
install(EXPORT tarnvaleTargets
  NAMESPACE tarnvale::
  DESTINATION ${TARNVALE_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tarnvaleConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tarnvaleConfig.cmake
  INSTALL_DESTINATION ${TARNVALE_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tarnvaleConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/tarnvaleConfig.cmake
  ${PROJECT_BINARY_DIR}/tarnvaleConfigVersion.cmake
  DESTINATION ${TARNVALE_INSTALL_CMAKEDIR})
