/*
 * Marks station-years whose precipitation is nothing but zeros, or nearly so beside much wetter
 * neighbours. FindSuspectZeros compares each candidate with the other years passed in, using
 * RealYear and DistanceKm to pick neighbours and Median to sum them up. The findings have the size
 * and order of the input, and years that are no candidates keep the default finding.
 */
#include "suspect_zeros.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarn {
namespace {

constexpr double kEarthRadiusKm = 6371.0;

bool RealYear(const PrecipitationYear& year) {
  return year.read && year.placed && year.value_days >= kNeighbourLeastDays &&
         year.total >= kNeighbourLeastMm;
}

// Takes a copy because sorting reorders it. It must not be empty; totals of 700, 400, 600 and 500
// give 550.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

double DistanceKm(double longitude1, double latitude1, double longitude2, double latitude2) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double dlat = (latitude2 - latitude1) * kRadians;
  const double dlon = (longitude2 - longitude1) * kRadians;
  const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) *
                       std::sin(dlon / 2) * std::sin(dlon / 2);
  // Rounding can lift the root just above 1 for opposite points, where asin would give NaN. One
  // degree of latitude comes to about 111 km.
  return 2.0 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

std::vector<SuspectZeros> FindSuspectZeros(std::span<const PrecipitationYear> years) {
  std::vector<SuspectZeros> found(years.size());
  for (std::size_t i = 0; i < years.size(); ++i) {
    const PrecipitationYear& year = years[i];
    // For 365 value days the bound is 357.7, so 358 zeros are needed.
    const bool almost_all_zeros =
        static_cast<double>(year.zero_days) >= kLeastZeroShare * year.value_days;
    // Only a station-year that may be suspect has its neighbours looked for.
    if (!year.read || year.value_days < kLeastDays || !almost_all_zeros) continue;
    SuspectZeros& finding = found[i];
    if (year.placed) {
      std::vector<double> totals;
      for (std::size_t j = 0; j < years.size(); ++j) {
        if (j == i || !RealYear(years[j])) continue;
        if (DistanceKm(year.longitude, year.latitude, years[j].longitude, years[j].latitude) <=
            kNeighbourKm) {
          totals.push_back(years[j].total);
        }
      }
      finding.neighbours = static_cast<int>(totals.size());
      if (!totals.empty()) finding.neighbour_median = Median(std::move(totals));
    }
    const bool all_zeros = year.zero_days == year.value_days;
    // With a neighbour median of 600 mm the limit is 60 mm: a total of 45 is suspect, 75 is not.
    // Without a median only all zeros count.
    finding.suspect =
        all_zeros || (finding.neighbour_median &&
                      year.total < kMostShareOfNeighbours * *finding.neighbour_median);
  }
  return found;
}

}  // namespace quarn
