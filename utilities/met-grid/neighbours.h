// For every cell of the grid, the stations that may give it a value, nearest first (equal
// distances in column order), each with its inverse-distance weight 1 / max(d, 0.1 km)^P
// and, with a lapse rate, the change that brings its value to the cell's elevation. Found
// once and used for every time step: at a step, a cell takes the first N of its stations
// that have a value there.
#ifndef TARNVALE_MET_GRID_NEIGHBOURS_H_
#define TARNVALE_MET_GRID_NEIGHBOURS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "distance.h"
#include "grid.h"

namespace met_grid {

// The nearest a station counts as being: two stations at one place do not divide by zero.
inline constexpr double kMinDistanceKm = 0.1;

struct Weighting {
  double power = 2.0;
  std::size_t neighbours = 8;        // N
  std::optional<double> radius_km;   // stations farther away are not taken
  std::optional<double> lapse_rate;  // per km of height; needs the elevations below
};

// What a station brings to one cell.
struct Neighbour {
  std::uint32_t station = 0;  // index into the stations
  double weight = 0.0;
  double shift = 0.0;  // lapse_rate x (cell elevation - station elevation) / 1000; else 0
};

class NeighbourOrder {
 public:
  // The neighbours of `cell`, nearest first.
  std::span<const Neighbour> Of(std::size_t cell) const {
    return std::span<const Neighbour>(neighbours_.data() + first_[cell],
                                      first_[cell + 1] - first_[cell]);
  }
  std::size_t cells() const { return first_.empty() ? 0 : first_.size() - 1; }
  // Whether the neighbours carry a lapse-rate shift.
  bool shifted() const { return shifted_; }

 private:
  friend NeighbourOrder OrderNeighbours(const Grid&, std::span<const Place>,
                                        std::span<const double>, std::span<const double>,
                                        std::span<const char>, const Weighting&);
  std::vector<std::size_t> first_;  // cell c's neighbours are [first_[c], first_[c + 1])
  std::vector<Neighbour> neighbours_;
  bool shifted_ = false;
};

// Orders the stations at `places` for every cell of `grid`. `station_elevations` and
// `cell_elevations` (metres, one per station and per cell) are used with a lapse rate
// only. A cell's list ends after the N-th station that has a value at every step
// (`always_present`, one per station): no step reaches further.
NeighbourOrder OrderNeighbours(const Grid& grid, std::span<const Place> places,
                               std::span<const double> station_elevations,
                               std::span<const double> cell_elevations,
                               std::span<const char> always_present, const Weighting& weighting);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NEIGHBOURS_H_
