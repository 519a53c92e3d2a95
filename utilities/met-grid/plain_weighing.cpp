/*
 * Estimates a place's value in two stages: NearestFirst sorts, limits and weighs its stations
 * once, and PlainValue then works out any step from that list, relying on its order.
 */
#include "plain_weighing.h"

#include <algorithm>

#include "idw_frame.h"

namespace met_grid {

std::vector<StationAt> NearestFirst(std::vector<StationAt> stations, const Weighting& weighting) {
  std::stable_sort(stations.begin(), stations.end(),
                   [](const StationAt& a, const StationAt& b) { return a.km < b.km; });
  if (weighting.radius_km) {
    const double radius = *weighting.radius_km;
    // A station exactly at the radius stays.
    std::erase_if(stations, [radius](const StationAt& s) { return !(s.km <= radius); });
  }
  for (StationAt& s : stations) s.weight = InverseDistanceWeight(s.km, weighting.power);
  return stations;
}

std::optional<double> PlainValue(std::span<const StationAt> nearest, const StationSeries& series,
                                 std::size_t step, const Weighting& weighting) {
  const auto has_value = [&series, step](const StationAt& s) {
    return series.values[s.station][step] > kHighestMarker;
  };
  // The first N with a value end before `end`; their weights add up to `total`.
  double total = 0.0;
  // Stations without a value are passed over uncounted: with N = 2 and the nearest one missing,
  // the second and third are taken and `end` is 3.
  std::size_t taken = 0;
  std::size_t end = 0;
  for (; end < nearest.size() && taken < weighting.neighbours; ++end) {
    if (!has_value(nearest[end])) continue;
    total += nearest[end].weight;
    ++taken;
  }
  // Without this, a place where no station has a value would get 0.0 as if it were an estimate.
  if (!(total > 0.0)) return std::nullopt;
  double sum = 0.0;
  for (const StationAt& s : nearest.first(end)) {
    if (has_value(s)) sum += s.weight / total * (series.values[s.station][step] + s.shift);
  }
  return sum;
}

}  // namespace met_grid
