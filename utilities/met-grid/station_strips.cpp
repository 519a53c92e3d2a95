#include "station_strips.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "distance.h"

namespace met_grid {
namespace {

// Stations per strip, about: the strips number about sqrt(places / 8), so that a search
// looks into few strips and few stations of each.
constexpr double kStationsPerStripSquared = 8.0;
// The most the strips' tables take.
constexpr std::size_t kMostBytes = std::size_t{8} << 20;

// The bytes a strip's tables take on `grid`.
std::size_t BytesPerStrip(const Grid& grid) {
  const auto rows = static_cast<std::size_t>(grid.y_count);
  const auto columns = static_cast<std::size_t>(grid.x_count);
  return rows * sizeof(std::uint32_t) + sizeof(std::size_t) +
         (grid.projection == Projection::kLatLong ? (columns + 1) : 2) * sizeof(double);
}

}  // namespace

std::size_t StationStrips::StripCount(const Grid& grid, std::size_t places) {
  if (places < kLeastPlaces || grid.x_count <= 0 || grid.y_count <= 0) return 0;
  const auto wanted = static_cast<std::size_t>(
      std::lround(std::sqrt(static_cast<double>(places) / kStationsPerStripSquared)));
  const std::size_t most = std::max<std::size_t>(1, kMostBytes / BytesPerStrip(grid));
  return std::clamp<std::size_t>(wanted, 1, std::min(most, places));
}

std::size_t StationStrips::Bytes(const Grid& grid, std::size_t places) {
  return StripCount(grid, places) * BytesPerStrip(grid) + places * sizeof(std::uint32_t) +
         static_cast<std::size_t>(std::max(grid.x_count, 0));
}

StationStrips::StationStrips(const Grid& grid, const CellDistances& distances) : grid_(grid) {
  const std::size_t places = distances.Places();
  const std::size_t strips = StripCount(grid, places);
  if (strips == 0 || places > std::numeric_limits<std::uint32_t>::max()) return;
  // Keys are bounded for finite places and centres; for LATLONG, for latitudes within the
  // poles (their cosines and the rows' not negative, their half differences where the
  // sine grows).
  const bool latlong = grid.projection == Projection::kLatLong;
  for (std::size_t s = 0; s < places; ++s) {
    const Place& place = distances.PlaceOf(s);
    if (!std::isfinite(place.x) || !std::isfinite(place.y)) return;
    if (latlong && !(std::fabs(place.y) <= 90.0)) return;
  }
  const double south = grid.CentreY(0);
  const double north = grid.CentreY(grid.y_count - 1);
  if (!std::isfinite(south) || !std::isfinite(north)) return;
  if (latlong && !(south >= -90.0 && north <= 90.0)) return;

  // Strips of about equal counts by x, each then by y.
  order_.resize(places);
  for (std::size_t s = 0; s < places; ++s) order_[s] = static_cast<std::uint32_t>(s);
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const double xa = distances.PlaceOf(a).x;
    const double xb = distances.PlaceOf(b).x;
    return xa < xb || (xa == xb && a < b);
  });
  for (std::size_t k = 0; k <= strips; ++k) first_.push_back(k * places / strips);
  for (std::size_t k = 0; k < strips; ++k) {
    const auto begin = order_.begin() + static_cast<std::ptrdiff_t>(first_[k]);
    const auto end = order_.begin() + static_cast<std::ptrdiff_t>(first_[k + 1]);
    if (!latlong) {
      x_least_.push_back(distances.PlaceOf(*begin).x);
      x_most_.push_back(distances.PlaceOf(*(end - 1)).x);
    }
    std::sort(begin, end, [&](std::uint32_t a, std::uint32_t b) {
      const double ya = distances.PlaceOf(a).y;
      const double yb = distances.PlaceOf(b).y;
      return ya < yb || (ya == yb && a < b);
    });
    for (std::int32_t j = 0; j < grid.y_count; ++j) {
      const double centre = grid.CentreY(j);
      const auto at = std::partition_point(
          begin, end, [&](std::uint32_t s) { return distances.PlaceOf(s).y < centre; });
      start_.push_back(static_cast<std::uint32_t>(at - begin));
    }
    if (latlong) {
      double cos_least = std::numeric_limits<double>::infinity();
      for (auto s = begin; s != end; ++s) cos_least = std::min(cos_least, distances.CosPlace(*s));
      cos_least_.push_back(cos_least);
      for (std::int32_t i = 0; i < grid.x_count; ++i) {
        double sin_least = std::numeric_limits<double>::infinity();
        for (auto s = begin; s != end; ++s) {
          sin_least = std::min(sin_least, std::fabs(distances.HalfDlambdaSin(i, *s)));
        }
        sin_least_.push_back(sin_least);
      }
    }
  }
  for (std::int32_t i = 0; i < grid.x_count; ++i) {
    column_finite_.push_back(std::isfinite(grid.CentreX(i)));
  }
}

double StationStrips::ColumnKey(std::size_t k, std::int32_t i, std::int32_t j,
                                const CellDistances& distances) const {
  if (grid_.projection != Projection::kLatLong) {
    // dx = centre - x grows in size away from the strip, as Key works it out.
    const double centre = grid_.CentreX(i);
    double dx = 0.0;
    if (centre < x_least_[k]) dx = centre - x_least_[k];
    if (centre > x_most_[k]) dx = centre - x_most_[k];
    return dx * dx;
  }
  const double sin_least =
      sin_least_[k * static_cast<std::size_t>(grid_.x_count) + static_cast<std::size_t>(i)];
  return distances.CosRow(j) * cos_least_[k] * sin_least * sin_least;
}

}  // namespace met_grid
