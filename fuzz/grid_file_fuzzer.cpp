// Fuzz target: met-grid's readers of an r2c file, the grid of --grid (the grid-geometry
// unit's ReadGridFile) and, on a grid read, the cell elevations of --elevation
// (ReadElevationGrid) from the same file, given the input as the file. A file they refuse
// ends in a GeometryError or a GridError; a grid read has positive counts and cell sizes,
// and its elevations are one value per cell.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "elevation_grid.h"
#include "fuzz_support.h"
#include "grid_error.h"
#include "grid_geometry/geometry_error.h"
#include "grid_geometry/grid_file.h"
#include "input_file.h"
#include "silent_library.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::Check;
  static fuzz_support::InputFile file;
  const std::string& path = file.Hold(fuzz_support::AsText(data, size));
  std::ostringstream notes;
  met_grid::Grid grid;
  try {
    grid = grid_geometry::ReadGridFile(path, "met-grid", notes);
  } catch (const grid_geometry::GeometryError&) {
    return 0;  // refused, with its message
  }
  Check(grid.x_count > 0 && grid.y_count > 0 && grid.x_delta > 0.0 && grid.y_delta > 0.0,
        "a grid read has cells");
  try {
    const std::vector<double> elevations = met_grid::ReadElevationGrid(path, "", grid, notes);
    Check(static_cast<std::int64_t>(elevations.size()) ==
              std::int64_t{grid.x_count} * std::int64_t{grid.y_count},
          "an elevation grid has a value for every cell");
  } catch (const met_grid::GridError&) {
    // refused, with its message
  } catch (const grid_geometry::GeometryError&) {
    // refused by the header's reading, with its message
  }
  return 0;
}
