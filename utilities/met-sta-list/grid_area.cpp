#include "grid_area.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "grid_geometry/grid_file.h"
#include "grid_geometry/places.h"
#include "grid_geometry/utm_zone.h"

namespace met_sta_list {
namespace {

using grid_geometry::Place;
using grid_geometry::Projection;

constexpr double kMetresPerKm = 1000.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// How far `value` lies outside the range from `low` to `high`; 0 within it.
double Outside(double value, double low, double high) {
  return std::max({low - value, value - high, 0.0});
}

}  // namespace

GridArea::GridArea(const grid_geometry::Grid& grid) : grid_(grid_geometry::WithProjection(grid)) {}

std::unique_ptr<const GridArea> GridArea::Read(const std::string& path, std::ostream& notes) {
  return std::make_unique<const GridArea>(grid_geometry::ReadGridFile(path, "met-sta-list", notes));
}

std::optional<double> GridArea::DistanceKm(double longitude, double latitude) const {
  if (grid_.projection != Projection::kUtm) return LatLongDistanceKm(longitude, latitude);
  const std::optional<grid_geometry::Projected> place =
      grid_geometry::ZoneOf(grid_).Project(longitude, latitude);
  if (!place) return std::nullopt;
  const double dx =
      Outside(place->easting, grid_.x_origin, grid_.x_origin + grid_.x_count * grid_.x_delta);
  const double dy =
      Outside(place->northing, grid_.y_origin, grid_.y_origin + grid_.y_count * grid_.y_delta);
  return std::hypot(dx, dy) / kMetresPerKm;
}

// The box runs from the west edge eastwards over its width in longitude, and from the
// south edge to the north edge. A place within its longitudes is nearest to the point of
// its own meridian: 0 between the edges, else the arc to the nearer edge. A place outside
// them is nearest to a point of the west or east edge (a point of the north or south edge
// comes nearer as it moves towards the place's longitude, up to a corner): on an edge's
// meridian the nearest point to the place is at latitude atan2(sin phi, cos phi cos dlambda),
// and along the edge the distance grows away from it, so the nearest point of an edge is
// that point when it lies on the edge, else one of the edge's ends.
double GridArea::LatLongDistanceKm(double longitude, double latitude) const {
  const double west = grid_.x_origin;
  const double width = grid_.x_count * grid_.x_delta;
  const double south = grid_.y_origin;
  const double north = grid_.y_origin + grid_.y_count * grid_.y_delta;
  const double east_of_west = std::fmod(std::fmod(longitude - west, 360.0) + 360.0, 360.0);
  if (width >= 360.0 || east_of_west <= width) {
    return Outside(latitude, south, north) * kRadiansPerDegree * grid_geometry::kEarthRadiusKm;
  }
  const Place place{longitude, latitude};
  const double phi = latitude * kRadiansPerDegree;
  double nearest = INFINITY;
  for (const double edge : {west, west + width}) {
    const double dlambda = (longitude - edge) * kRadiansPerDegree;
    const double foot =
        std::atan2(std::sin(phi), std::cos(phi) * std::cos(dlambda)) * kDegreesPerRadian;
    for (const double at : {south, north, std::clamp(foot, south, north)}) {
      nearest =
          std::min(nearest, grid_geometry::DistanceKm(Projection::kLatLong, place, {edge, at}));
    }
  }
  return nearest;
}

}  // namespace met_sta_list
