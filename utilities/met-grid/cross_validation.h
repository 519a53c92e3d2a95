// The leave-one-out check of a gridding: at every station with a position and every step
// at which it has a value, the value that the other stations give at the station's own
// place by the rules that fill a cell (the N nearest with a value within the radius,
// equal distances in column order, weights 1 / max(d, 0.1 km)^P, with a lapse rate the
// shift to the station's own elevation), compared with the station's own value.
#ifndef TARNVALE_MET_GRID_CROSS_VALIDATION_H_
#define TARNVALE_MET_GRID_CROSS_VALIDATION_H_

#include <cstddef>
#include <span>
#include <vector>

#include "distance.h"
#include "geometry.h"
#include "neighbours.h"
#include "station_series.h"

namespace met_grid {

// The sums of the comparisons at one station, or at all of them.
struct Comparisons {
  std::size_t compared = 0;    // values that got an estimate from the other stations
  std::size_t not_served = 0;  // values at steps at which no other station serves
  double observed = 0.0;       // sum of the values compared
  double estimated = 0.0;      // sum of their estimates
  double absolute_error = 0.0;
  double squared_error = 0.0;

  void Add(double observed_value, double estimated_value);
  double MeanObserved() const { return observed / static_cast<double>(compared); }
  double MeanEstimated() const { return estimated / static_cast<double>(compared); }
  double Bias() const { return (estimated - observed) / static_cast<double>(compared); }
  double MeanAbsoluteError() const { return absolute_error / static_cast<double>(compared); }
  double RootMeanSquareError() const;
};

struct CrossValidation {
  std::vector<Comparisons> stations;  // one per station of the series, in its order
  Comparisons all;                    // every pair of every station
};

// Checks `series` leaving one station out at a time. `places` are its stations' places in
// the coordinates of a grid of `projection` (StationPlaces), for the distances cells have
// (DistanceKm); the elevations are the tb0's, used with a lapse rate only. The sums run
// step by step, and an estimate's terms nearest station first. Throws GridError for a
// lapse rate with a tb0 without elevations.
CrossValidation CrossValidate(const StationSeries& series, std::span<const Place> places,
                              Projection projection, const Weighting& weighting);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_CROSS_VALIDATION_H_
