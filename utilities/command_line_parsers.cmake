# Every tool's command-line parser, on CLI11 (header-only, from Debian's libcli11-dev): the
# conventions (common/command_line.cpp) and each tool's options.cpp, added by the tool with
# tarnvale_command_line_sources(), compiled together as one unit. CLI11 takes seconds to
# compile in every file that includes it, whatever the file declares, so it is compiled
# once for all the tools. A program links this one object and its own units; the linker
# drops the parsers of the other tools (their functions are in sections of their own), so
# that a tool needs none of the other tools' libraries. A command line is read once per
# run, so -O1 is enough. The object belongs to the tools, not to common/ (which compiles
# no tool's code): it is defined here, in the top-level folder's scope, before the tools'
# folders add their files to it.
find_package(CLI11 CONFIG REQUIRED)
add_library(command_line_parsers OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/common/command_line.cpp)
set_target_properties(command_line_parsers PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
target_compile_options(command_line_parsers PRIVATE -O1 -ffunction-sections -fdata-sections)
target_link_options(command_line_parsers INTERFACE LINKER:--gc-sections)
target_link_libraries(command_line_parsers
  PUBLIC CLI11::CLI11 tarnvale::command_line
  PRIVATE tarnvale::EF_Module tarnvale::area_tarnvale tarnvale::station_inventory
    tarnvale::archive_request
    tarnvale::text_format tarnvale_build_options)

# tarnvale_command_line_sources(<files...> [INCLUDES <targets...>]): files of the current
# directory that read a tool's command line with CLI11, compiled into
# command_line_parsers; the include folders of INCLUDES (the headers those files include
# beyond the current directory and common/) are added to its compilation, not its links.
function(tarnvale_command_line_sources)
  cmake_parse_arguments(ARG "" "" "INCLUDES" ${ARGN})
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    target_sources(command_line_parsers PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  foreach(target IN LISTS ARG_INCLUDES)
    get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(command_line_parsers PRIVATE ${folders})
  endforeach()
endfunction()
