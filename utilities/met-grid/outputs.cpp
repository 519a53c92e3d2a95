// What a run writes (declared in options.h): the r2c of a tb0 file and whether grids are
// written at all. The stages use them, so they are compiled with them, apart from the
// command-line parser (options.cpp).
#include <filesystem>

#include "options.h"

namespace met_grid {

std::string R2cPath(const Options& options, const std::string& tb0_file) {
  if (!options.output.empty()) return options.output;
  return std::filesystem::path(tb0_file).filename().replace_extension(".r2c").string();
}

bool WritesGrids(const Options& options) {
  return options.cross_validate.empty() || !options.output.empty() || !options.netcdf.empty();
}

}  // namespace met_grid
