#include "idw_frame.h"

#include <vector>

namespace met_grid {

std::size_t ComputeFrame(const NeighbourOrder& order, std::span<const double> station_values,
                         std::size_t neighbours, std::span<double> values) {
  std::vector<char> present(station_values.size());
  for (std::size_t s = 0; s < station_values.size(); ++s) {
    present[s] = station_values[s] > kLowestMarker;
  }
  std::size_t empty = 0;
  const std::size_t cells = order.cells();
  for (std::size_t cell = 0; cell < cells; ++cell) {
    double weighted = 0.0;
    double weights = 0.0;
    std::size_t taken = 0;
    for (const Neighbour& neighbour : order.Of(cell)) {
      if (!present[neighbour.station]) continue;
      weighted += neighbour.weight * (station_values[neighbour.station] + neighbour.shift);
      weights += neighbour.weight;
      if (++taken == neighbours) break;
    }
    if (taken == 0) {
      values[cell] = kNoValue;
      ++empty;
    } else {
      values[cell] = weighted / weights;
    }
  }
  return empty;
}

}  // namespace met_grid
