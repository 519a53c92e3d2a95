// Where the r2c of a tb0 file goes (declared in options.h). The stages use it, so it is
// compiled with them, apart from the command-line parser (options.cpp).
#include <filesystem>

#include "options.h"

namespace met_grid {

std::string R2cPath(const Options& options, const std::string& tb0_file) {
  if (!options.output.empty()) return options.output;
  return std::filesystem::path(tb0_file).filename().replace_extension(".r2c").string();
}

}  // namespace met_grid
