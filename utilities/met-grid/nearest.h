// The nearest stations of one cell: walks out from the cell's row through the stations of
// each strip (station_strips.h), north and south, nearer rows first, the strips nearest by
// their columns first; each stops where the strip's bound puts the stations beyond the
// depth-th nearest found so far (or beyond the radius), so that the search looks at the
// stations near the cell and not at every station.
#ifndef TARNVALE_MET_GRID_NEAREST_H_
#define TARNVALE_MET_GRID_NEAREST_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "distance.h"

namespace met_grid {

// A station found for a cell: its key (CellDistances::Key) or its distance, and its index.
struct Found {
  double order;
  std::uint32_t station;
};

// How far the walk out from a cell's row went in a strip: its stations from `south` to
// `north` (excluded) looked at.
struct StripWalk {
  std::size_t north;
  std::size_t south;
  double column_key;  // StationStrips::ColumnKey
  bool started;       // else none looked at yet
};

// The room FindNearest works in, kept from call to call.
struct NearestWork {
  std::vector<Found> near;       // the stations that may be among the nearest
  std::vector<double> heap;      // the smallest keys met, the largest first
  std::vector<StripWalk> walks;  // per strip, how far its walk went
};

// Finds the `depth` nearest stations of cell (i, j) among the places of `distances` within
// `radius_km` (none: at any distance) into `kept`, nearest first, equal distances in column
// order (Found::order the distance); returns whether a station within the radius is left
// out. `hint`, when it holds `depth` stations (a neighbouring cell's nearest), bounds the
// stations looked at: one farther than all of them is left out at once, and counts as
// within the radius when its key is too close to the radius's to tell. Any depth, any
// places and any cell of the grid of `distances` may be given.
bool FindNearest(const CellDistances& distances, const std::optional<double>& radius_km,
                 std::int32_t i, std::int32_t j, std::size_t depth, std::span<const Found> hint,
                 NearestWork& work, std::vector<Found>& kept);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NEAREST_H_
