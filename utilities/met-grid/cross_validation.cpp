/*
 * Estimates each station's values from the other stations and sums the errors. CrossValidate has
 * OthersOf rank the other stations once per station, since distances do not change with the step,
 * then goes through the steps and averages the nearest ones that have a value. Comparisons keeps
 * sums, not means, so the stations can be added up into the overall result.
 */
#include "cross_validation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "grid_error.h"
#include "idw_frame.h"

namespace met_grid {
namespace {

// Another station as seen from the station left out.
struct Other {
  std::size_t station = 0;
  double weight = 0.0;
  double shift = 0.0;  // brings its value to the elevation of the station left out
};

// The stations other than `s` within the radius, nearest first, equal distances in
// column order, with their weights and shifts.
std::vector<Other> OthersOf(std::size_t s, const StationSeries& series,
                            std::span<const Place> places, Projection projection,
                            const Weighting& weighting) {
  std::vector<std::size_t> order(series.stations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<double> distances(order.size());
  for (std::size_t t = 0; t < order.size(); ++t) {
    distances[t] = DistanceKm(projection, places[s], places[t]);
  }
  // The order starts as column order and the sort is stable, so equal distances stay in column
  // order.
  std::stable_sort(order.begin(), order.end(), [&distances](std::size_t a, std::size_t b) {
    return distances[a] < distances[b];
  });
  std::vector<Other> others;
  for (const std::size_t t : order) {
    // Left out by index, not by distance, so another station at the same place still serves.
    if (t == s) continue;
    // A station exactly at the radius stays in; a NaN distance fails the comparison and is left
    // out.
    if (weighting.radius_km && !(distances[t] <= *weighting.radius_km)) continue;
    Other other;
    other.station = t;
    // The lower limit keeps the weight finite for a station at distance zero.
    other.weight = 1.0 / std::pow(std::max(distances[t], kMinDistanceKm), weighting.power);
    if (weighting.lapse_rate) {
      // The rate is per 1000 units of elevation: at -6.5, a value from 200 brought to 1200 shifts
      // by -6.5.
      other.shift = *weighting.lapse_rate *
                    (series.stations[s].elevation - series.stations[t].elevation) / 1000.0;
    }
    others.push_back(other);
  }
  return others;
}

}  // namespace

void Comparisons::Add(double observed_value, double estimated_value) {
  const double error = estimated_value - observed_value;
  ++compared;
  observed += observed_value;
  estimated += estimated_value;
  absolute_error += std::abs(error);
  squared_error += error * error;
}

double Comparisons::RootMeanSquareError() const {
  return std::sqrt(squared_error / static_cast<double>(compared));
}

CrossValidation CrossValidate(const StationSeries& series, std::span<const Place> places,
                              Projection projection, const Weighting& weighting) {
  if (weighting.lapse_rate && !series.has_elevations) {
    throw GridError(series.path +
                    ": no :Elevation line: --lapse-rate needs the stations' elevations");
  }
  CrossValidation result;
  result.stations.resize(series.stations.size());
  for (std::size_t s = 0; s < series.stations.size(); ++s) {
    const std::vector<Other> others = OthersOf(s, series, places, projection, weighting);
    const std::vector<double>& own = series.values[s];
    for (std::size_t k = 0; k < series.steps(); ++k) {
      // Skips NaN as well as values at or below the marker.
      if (!(own[k] > kHighestMarker)) continue;
      double weighted = 0.0;
      double weights = 0.0;
      std::size_t taken = 0;
      for (const Other& other : others) {
        // Counts only stations with a value at this step, so a gap lets the next farther station
        // in.
        if (taken == weighting.neighbours) break;
        const double value = series.values[other.station][k];
        if (!(value > kHighestMarker)) continue;
        weighted += other.weight * (value + other.shift);
        weights += other.weight;
        ++taken;
      }
      if (taken == 0) {
        ++result.stations[s].not_served;
        continue;
      }
      result.stations[s].Add(own[k], weighted / weights);
    }
  }
  // Over every pair: the stations' sums added in column order.
  for (const Comparisons& station : result.stations) {
    // Adding sums weights each station by its comparisons: 10 values with bias 1 and 90 with bias
    // 0 give 0.1 overall.
    result.all.compared += station.compared;
    result.all.not_served += station.not_served;
    result.all.observed += station.observed;
    result.all.estimated += station.estimated;
    result.all.absolute_error += station.absolute_error;
    result.all.squared_error += station.squared_error;
  }
  return result;
}

}  // namespace met_grid
