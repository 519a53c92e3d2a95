// The great-circle distance the tests compute by themselves, to check the tools' own: the
// haversine on a sphere of 6371.0 km.
#ifndef TARNVALE_TESTS_GREAT_CIRCLE_H_
#define TARNVALE_TESTS_GREAT_CIRCLE_H_

#include <algorithm>
#include <cmath>
#include <numbers>

namespace great_circle {

// Kilometres between two points given in degrees, longitude first.
inline double Haversine(double lon1, double lat1, double lon2, double lat2) {
  const double to_radians = std::numbers::pi / 180.0;
  const double a = std::pow(std::sin((lat2 - lat1) * to_radians / 2), 2) +
                   std::cos(lat1 * to_radians) * std::cos(lat2 * to_radians) *
                       std::pow(std::sin((lon2 - lon1) * to_radians / 2), 2);
  return 2 * 6371.0 * std::asin(std::sqrt(std::min(a, 1.0)));
}

}  // namespace great_circle

#endif  // TARNVALE_TESTS_GREAT_CIRCLE_H_
