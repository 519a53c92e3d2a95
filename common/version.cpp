// The toolchain's version, apart from the command-line parsers (command_line.cpp): the
// tools also write it into their files.
#include "command_line.h"

namespace command_line {

std::string_view Version() {
  return TARNVALE_VERSION;
}

}  // namespace command_line
