/*
 * Places stations in a grid's coordinates and measures distances from cell centres to them, on the
 * plane for UTM and by the haversine formula on a sphere for longitude and latitude. For the
 * latter the constructor tabulates sines and cosines per row, column and station, and Km combines
 * them for one cell. KeyBeyond turns a distance into a bound on keys, which order places as
 * distances do without a root or arcsine: squared metres for UTM, the haversine's a otherwise.
 */
#include "distance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "geometry.h"
#include "grid_error.h"

namespace met_grid {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kMetresPerKm = 1000.0;
// A key this much larger than another is a larger distance, whatever the rounding of
// either (the functions between them are correctly rounded to within a few units in the
// last place).
constexpr double kKeyMargin = 1.0 + 1e-9;

}  // namespace

// The places come out in the order of `stations`, x being the longitude or easting. A station that
// cannot be projected throws instead of being skipped, which would shift the indices of those
// after it.
std::vector<Place> StationPlaces(const Grid& grid, const std::vector<Station>& stations,
                                 const std::string& source) {
  std::vector<Place> places;
  places.reserve(stations.size());
  if (grid.projection == Projection::kLatLong) {
    for (const Station& station : stations) places.push_back({station.longitude, station.latitude});
    return places;
  }
  const UtmZone& zone = ZoneOf(grid);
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

CellDistances::CellDistances(const Grid& grid, std::span<const Place> places)
    : grid_(grid), places_(places.begin(), places.end()) {
  // Must come before the strips are built: they are handed this object, and Km reads these tables.
  if (grid.projection == Projection::kLatLong) WorkOutTerms();
  strips_ = StationStrips(grid_, *this);
}

// One sine per row and station and one per column and station replace those of every cell: 1000 x
// 1000 cells and 50 stations take 100,000 sines, not 100 million.
void CellDistances::WorkOutTerms() {
  const Grid& grid = grid_;
  const std::span<const Place> places = places_;
  for (const Place& place : places) cos_place_.push_back(std::cos(place.y * kRadiansPerDegree));
  for (std::int32_t j = 0; j < grid.y_count; ++j) {
    const double phi = grid.CentreY(j) * kRadiansPerDegree;
    cos_row_.push_back(std::cos(phi));
    for (const Place& place : places) {
      // Stations run fastest, the layout Km indexes: with 5 stations, row 2 and station 3 are at 2
      // * 5 + 3 = 13.
      half_dphi_sin_.push_back(std::sin((place.y * kRadiansPerDegree - phi) / 2.0));
    }
  }
  for (std::int32_t i = 0; i < grid.x_count; ++i) {
    const double lambda = grid.CentreX(i);
    for (const Place& place : places) {
      half_dlambda_sin_.push_back(std::sin((place.x - lambda) * kRadiansPerDegree / 2.0));
    }
  }
}

double CellDistances::Km(std::int32_t i, std::int32_t j, std::size_t s) const {
  if (grid_.projection != Projection::kLatLong) {
    // Metres to kilometres: offsets of 3000 m and 4000 m give 5 km.
    return std::hypot(grid_.CentreX(i) - places_[s].x, grid_.CentreY(j) - places_[s].y) /
           kMetresPerKm;
  }
  const double half_dphi = half_dphi_sin_[static_cast<std::size_t>(j) * places_.size() + s];
  const double half_dlambda = half_dlambda_sin_[static_cast<std::size_t>(i) * places_.size() + s];
  const double a = half_dphi * half_dphi + cos_row_[static_cast<std::size_t>(j)] * cos_place_[s] *
                                               half_dlambda * half_dlambda;
  // Rounding can lift a slightly above 1 for places opposite each other, where asin would give
  // NaN.
  return 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(a, 1.0)));
}

double CellDistances::KeyAbove(double key) const {
  const double above = key * kKeyMargin;
  // Beyond a = 1 the haversine stays at half the circumference.
  if (grid_.projection == Projection::kLatLong && !(above < 1.0)) {
    return std::numeric_limits<double>::infinity();
  }
  return above;
}

double CellDistances::KeyBeyond(double km) const {
  if (grid_.projection != Projection::kLatLong) {
    // For 10 km the key is 10,000 squared, 1e8, which KeyAbove raises by about 0.1.
    const double metres = km * kMetresPerKm;
    return KeyAbove(metres * metres);
  }
  // a = sin(d / 2R)^2, up to half the circumference; beyond it every place is nearer.
  const double half_angle = km / (2.0 * kEarthRadiusKm);
  // Past a quarter turn the sine falls again, so a larger distance would get a smaller key;
  // infinity keeps the bound growing.
  if (!(half_angle < std::numbers::pi / 2.0)) return std::numeric_limits<double>::infinity();
  const double root = std::sin(half_angle);
  return KeyAbove(root * root);
}

std::size_t CellDistances::Bytes(const Grid& grid, std::size_t places) {
  const std::size_t order = StationStrips::Bytes(grid, places);
  if (grid.projection != Projection::kLatLong) return places * sizeof(Place) + order;
  // Grows with columns plus rows, not with cells: 1000 of each and 50 places give 50 * 2002 + 1000
  // = 101,100 doubles, besides `order`.
  return (places * (static_cast<std::size_t>(grid.x_count) +
                    static_cast<std::size_t>(grid.y_count) + 2) +
          static_cast<std::size_t>(grid.y_count)) *
             sizeof(double) +
         order;
}

}  // namespace met_grid
