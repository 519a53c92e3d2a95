// The method of met-grid as it is stated, with nothing to make it fast: every station's
// distance from the place, sorted (equal distances in column order); at each step the
// first N of them with a value within the radius, each weighed 1 / max(d, 0.1 km)^P, with a
// lapse rate its value brought to the place's elevation; the value is the sum, nearest
// first, of each one's share of the weights times its value. --cross-validate estimates
// the stations with it; the fast path of the frames (idw_frame.h) gives the same doubles,
// bit for bit, which the tests check against it.
#ifndef TARNVALE_MET_GRID_PLAIN_WEIGHING_H_
#define TARNVALE_MET_GRID_PLAIN_WEIGHING_H_

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "neighbours.h"
#include "station_series.h"

namespace met_grid {

// A station as a place sees it.
struct StationAt {
  std::size_t station = 0;  // in the series' order
  double km = 0.0;          // its distance from the place
  double shift = 0.0;       // with a lapse rate, the change to the place's elevation
  double weight = 0.0;      // 1 / max(km, 0.1)^P, set by NearestFirst
};

// Every station of `stations` within `weighting`'s radius, nearest first, equal distances
// in their order there, with its weight.
std::vector<StationAt> NearestFirst(std::vector<StationAt> stations, const Weighting& weighting);

// The value at step `step` of `series` at a place whose stations are `nearest`
// (NearestFirst): the sum over its first weighting.neighbours stations with a value of
// (w / sum(w)) (v + shift); nothing where none has a value (or their weights add up to
// nothing).
std::optional<double> PlainValue(std::span<const StationAt> nearest, const StationSeries& series,
                                 std::size_t step, const Weighting& weighting);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_PLAIN_WEIGHING_H_
