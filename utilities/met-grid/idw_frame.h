// One frame of the grid: at one time step, the inverse-distance value of every cell from
// the stations that have a value at that step.
#ifndef TARNVALE_MET_GRID_IDW_FRAME_H_
#define TARNVALE_MET_GRID_IDW_FRAME_H_

#include <cstddef>
#include <span>

#include "neighbours.h"

namespace met_grid {

// The value of a cell that no station reaches at a step.
inline constexpr double kNoValue = -999.0;
// A station's value counts when it is greater than this: the converter's markers of
// missing values are all at or below it.
inline constexpr double kLowestMarker = -99.0;

// Fills `values` (one per cell of `order`) from `station_values` (one per station, at the
// step): each cell takes the first `neighbours` of its stations whose value is greater
// than kLowestMarker, v_s replaced by v_s + shift_s, and gets sum(w_s v_s) / sum(w_s),
// summed nearest first; kNoValue when it has none. Returns the number of cells that got
// kNoValue.
std::size_t ComputeFrame(const NeighbourOrder& order, std::span<const double> station_values,
                         std::size_t neighbours, std::span<double> values);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_IDW_FRAME_H_
