// The cell elevations of --elevation: one attribute of an r2c file on the same grid as the
// one being filled, read with the library's ReadR2CHeader and LoadAttributeData.
#ifndef TARNVALE_MET_GRID_ELEVATION_GRID_H_
#define TARNVALE_MET_GRID_ELEVATION_GRID_H_

#include <ostream>
#include <string>
#include <vector>

#include "geometry.h"

namespace met_grid {

// Reads the attribute `attribute` (by name, in any case; the first when empty) of the r2c
// file `path` and returns its values in metres, one per cell of `grid` in cell order
// (rows from the south, each from the west), as the file writes them.
// Throws GeometryError (the grid-geometry unit's header reading) naming the file for a file
// that cannot be opened or is not an r2c file, a header line the library cannot read, and a
// header without its origin lines or with a grid line's value that is not one number;
// GridError naming the file for a grid of another size than `grid` or at another place
// (origin or cell size off by more than a thousandth of a cell), no attribute of that name,
// fewer characters after the header than the values need, a value the library cannot read
// or that is not a number ("12x.5", "nan"; at its line) and a file that ends before the
// last value of the grids read.
std::vector<double> ReadElevationGrid(const std::string& path, const std::string& attribute,
                                      const Grid& grid, std::ostream& notes);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_ELEVATION_GRID_H_
