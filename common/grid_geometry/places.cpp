/*
 * Measures the distance between two places in km, on the plane for UTM and by the haversine
 * formula otherwise, after turning degrees into radians.
 */
#include "grid_geometry/places.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace grid_geometry {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kMetresPerKm = 1000.0;

}  // namespace

double DistanceKm(Projection projection, const Place& a, const Place& b) {
  if (projection != Projection::kLatLong) return std::hypot(a.x - b.x, a.y - b.y) / kMetresPerKm;
  const double half_dphi = std::sin((b.y - a.y) * kRadiansPerDegree / 2.0);
  const double half_dlambda = std::sin((b.x - a.x) * kRadiansPerDegree / 2.0);
  const double h = half_dphi * half_dphi + std::cos(a.y * kRadiansPerDegree) *
                                               std::cos(b.y * kRadiansPerDegree) * half_dlambda *
                                               half_dlambda;
  // Rounding can lift h just above 1 for places nearly opposite each other, and asin would then
  // give NaN; capped, h = 1 gives half the circumference, about 20015 km.
  return 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(h, 1.0)));
}

}  // namespace grid_geometry
