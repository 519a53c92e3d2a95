#include "neighbours.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace met_grid {

NeighbourOrder OrderNeighbours(const Grid& grid, std::span<const Place> places,
                               std::span<const double> station_elevations,
                               std::span<const double> cell_elevations,
                               std::span<const char> always_present, const Weighting& weighting) {
  NeighbourOrder order;
  order.shifted_ = weighting.lapse_rate.has_value();
  order.first_.reserve(grid.Cells() + 1);
  order.first_.push_back(0);
  // (distance, station) of one cell; pairs sort by distance, then by column.
  std::vector<std::pair<double, std::uint32_t>> near;
  near.reserve(places.size());
  const CellDistances distances(grid, places);
  for (std::int32_t j = 0; j < grid.y_count; ++j) {
    for (std::int32_t i = 0; i < grid.x_count; ++i) {
      const std::size_t cell =
          static_cast<std::size_t>(j) * static_cast<std::size_t>(grid.x_count) +
          static_cast<std::size_t>(i);
      near.clear();
      for (std::size_t s = 0; s < places.size(); ++s) {
        const double distance = distances.Km(i, j, s);
        if (weighting.radius_km && !(distance <= *weighting.radius_km)) continue;
        near.emplace_back(distance, static_cast<std::uint32_t>(s));
      }
      std::sort(near.begin(), near.end());
      std::size_t present = 0;
      for (const auto& [distance, station] : near) {
        Neighbour neighbour;
        neighbour.station = station;
        neighbour.weight = 1.0 / std::pow(std::max(distance, kMinDistanceKm), weighting.power);
        if (weighting.lapse_rate) {
          neighbour.shift = *weighting.lapse_rate *
                            (cell_elevations[cell] - station_elevations[station]) / 1000.0;
        }
        order.neighbours_.push_back(neighbour);
        if (always_present[station] && ++present == weighting.neighbours) break;
      }
      order.first_.push_back(order.neighbours_.size());
    }
  }
  order.neighbours_.shrink_to_fit();
  return order;
}

}  // namespace met_grid
