// The one error of met-grid for a run that cannot go on: a grid, elevation or tb0 file that
// cannot be read or does not fit, a projection that is not known, an output that cannot be
// written. main prints what() after the program name and ends with status 1.
#ifndef TARNVALE_MET_GRID_GRID_ERROR_H_
#define TARNVALE_MET_GRID_GRID_ERROR_H_

#include <stdexcept>

namespace met_grid {

// what(): the file and what is wrong with it, the bad text in quotes, e.g.
// "basin.r2c: :xCount \"0\" is not a positive number of cells".
class GridError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_GRID_ERROR_H_
