/*
 * Estimates each station's values from the other stations and sums how far the estimates are off.
 * CrossValidate builds the list of the others, with distances and elevation shifts, once per
 * station, then reuses it at every step, where PlainValue gives an estimate or nothing. Only sums
 * and counts are kept, so the line over all stations is made by adding them up.
 */
#include "cross_validation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "grid_error.h"
#include "idw_frame.h"
#include "plain_weighing.h"

namespace met_grid {
namespace {

// The stations other than `s`, as the station left out sees them (NearestFirst).
std::vector<StationAt> OthersOf(std::size_t s, const StationSeries& series,
                                std::span<const Place> places, Projection projection,
                                const Weighting& weighting) {
  std::vector<StationAt> others;
  for (std::size_t t = 0; t < series.stations.size(); ++t) {
    if (t == s) continue;
    // The rate is per 1000 m of height: at -6.5, a station at 800 m sees one at 300 m with a shift
    // of -6.5 * 500 / 1000 = -3.25. The order of the subtraction sets the sign.
    const double shift = weighting.lapse_rate
                             ? *weighting.lapse_rate *
                                   (series.stations[s].elevation - series.stations[t].elevation) /
                                   1000.0
                             : 0.0;
    // Keeps t, the index in series.stations, because sorting and the station left out make
    // positions in this list differ from it.
    others.push_back({t, DistanceKm(projection, places[s], places[t]), shift});
  }
  return NearestFirst(std::move(others), weighting);
}

}  // namespace

// The error is estimate minus observation: 2.0 observed and 3.5 estimated add 1.5 to the absolute
// and 2.25 to the squared sum.
void Comparisons::Add(double observed_value, double estimated_value) {
  const double error = estimated_value - observed_value;
  ++compared;
  observed += observed_value;
  estimated += estimated_value;
  absolute_error += std::abs(error);
  squared_error += error * error;
}

// Needs at least one comparison; with none it is 0 / 0, not a number, so callers test `compared`
// first.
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
    const std::vector<StationAt> others = OthersOf(s, series, places, projection, weighting);
    const std::vector<double>& own = series.values[s];
    for (std::size_t k = 0; k < series.steps(); ++k) {
      // Values up to the highest marker count as missing; written as a negated comparison, the
      // test skips a NaN too.
      if (!(own[k] > kHighestMarker)) continue;
      const std::optional<double> estimate = PlainValue(others, series, k, weighting);
      if (!estimate) {
        ++result.stations[s].not_served;
        continue;
      }
      result.stations[s].Add(own[k], *estimate);
    }
  }
  // Over every pair: the stations' sums added in column order.
  for (const Comparisons& station : result.stations) {
    // Adding sums weights stations by their values: 90 with bias 1 and 10 with bias 2 give 1.1,
    // not 1.5.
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
