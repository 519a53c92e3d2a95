#include "distance.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "grid_error.h"
#include "utm_zone.h"

namespace met_grid {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kMetresPerKm = 1000.0;

}  // namespace

double HaversineKm(double longitude1, double latitude1, double longitude2, double latitude2) {
  const double phi1 = latitude1 * kRadiansPerDegree;
  const double phi2 = latitude2 * kRadiansPerDegree;
  const double half_dphi = std::sin((phi2 - phi1) / 2.0);
  const double half_dlambda = std::sin((longitude2 - longitude1) * kRadiansPerDegree / 2.0);
  const double a =
      half_dphi * half_dphi + std::cos(phi1) * std::cos(phi2) * half_dlambda * half_dlambda;
  return 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(a, 1.0)));
}

std::vector<Place> StationPlaces(const Grid& grid, const std::vector<Station>& stations,
                                 const std::string& source) {
  std::vector<Place> places;
  places.reserve(stations.size());
  if (grid.projection == Projection::kLatLong) {
    for (const Station& station : stations) places.push_back({station.longitude, station.latitude});
    return places;
  }
  const UtmZone zone(grid.zone);
  for (const Station& station : stations) {
    const std::optional<Projected> place = zone.Project(station.longitude, station.latitude);
    if (!place) {
      throw GridError(source + ": column " + std::to_string(station.column + 1) + " (" +
                      station.name + ") cannot be projected into UTM zone " +
                      std::to_string(grid.zone));
    }
    places.push_back({place->easting, place->northing});
  }
  return places;
}

double DistanceKm(const Grid& grid, const Place& a, const Place& b) {
  if (grid.projection == Projection::kLatLong) return HaversineKm(a.x, a.y, b.x, b.y);
  return std::hypot(a.x - b.x, a.y - b.y) / kMetresPerKm;
}

}  // namespace met_grid
