#include "EF_Module/messages.h"

#include <iostream>
#include <string>

namespace EF_Module::internal {

void PrintLine(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (std::string_view piece : pieces) line += piece;
  line += '\n';
  std::cout << line << std::flush;
}

}  // namespace EF_Module::internal
