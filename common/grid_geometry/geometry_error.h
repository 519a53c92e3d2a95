// The one error of the grid-geometry unit: a grid file that cannot be read or is not a
// sound grid, a header the library cannot read, a UTM zone that PROJ cannot set up. A tool
// reports what() as its own (met-grid, met-sta-list after the program name; ensim-plot
// after the file it draws).
#ifndef TARNVALE_GRID_GEOMETRY_GEOMETRY_ERROR_H_
#define TARNVALE_GRID_GEOMETRY_GEOMETRY_ERROR_H_

#include <stdexcept>

namespace grid_geometry {

// what(): the file and what is wrong with it, the bad text in quotes, e.g.
// "basin.r2c line 9: :xDelta \"0\" is not positive".
class GeometryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_GEOMETRY_ERROR_H_
