// The stations in strips of x (easting or longitude) of about equal counts, each strip in
// the order of y (northing or latitude), with bounds from below of the keys
// (CellDistances::Key) of a strip's stations from a cell: a search for a cell's nearest
// stations looks into the strips whose columns are near enough, walks out from the cell's
// row in each and stops where the rows are too far, so that it looks at the stations
// near the cell and not at every station.
#ifndef TARNVALE_MET_GRID_STATION_STRIPS_H_
#define TARNVALE_MET_GRID_STATION_STRIPS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry.h"

namespace met_grid {

class CellDistances;

class StationStrips {
 public:
  // No strips: nothing is bounded.
  StationStrips() = default;
  // Fewer places than this are looked at one by one: walking strips costs more than it saves.
  static constexpr std::size_t kLeastPlaces = 64;

  // The strips of the places of `distances` on its grid `grid`; none for fewer than
  // kLeastPlaces places, and none when the keys cannot
  // be bounded (a place or a row's centres that are not finite numbers, a latitude or a
  // row beyond the poles).
  StationStrips(const Grid& grid, const CellDistances& distances);

  // The number of strips, west to east (by the numbers of x); 0 when none.
  std::size_t Count() const { return first_.empty() ? 0 : first_.size() - 1; }
  // The stations of strip k, south to north (equal y in index order).
  std::span<const std::uint32_t> Stations(std::size_t k) const {
    return {order_.data() + first_[k], first_[k + 1] - first_[k]};
  }
  // The first position in Stations(k) whose station lies at or north of row j's centres.
  // Along Stations(k) northwards from it, and southwards from the one before it,
  // CellDistances::RowKey grows (for LATLONG, to within the rounding of a sine).
  std::size_t RowStart(std::size_t k, std::int32_t j) const {
    return start_[k * static_cast<std::size_t>(grid_.y_count) + static_cast<std::size_t>(j)];
  }
  // Whether the strips bound the keys of column i's cells: there are strips and the
  // column's centres are finite numbers.
  bool Bound(std::int32_t i) const {
    return !first_.empty() && column_finite_[static_cast<std::size_t>(i)] != 0;
  }
  // At most what Key(i, j, s) adds to RowKey(j, s) for every station s of strip k, where
  // Bound(i): dx^2 to the strip's nearer edge for UTM, cos(phi_j) x the least cos(phi_s)
  // x the least |sin(dlambda / 2)|^2 for LATLONG, worked out in Key's order.
  double ColumnKey(std::size_t k, std::int32_t i, std::int32_t j,
                   const CellDistances& distances) const;
  // Whether the stations of a strip of column key `column_key` from one of row key
  // `row_key` on, along RowStart's direction away from the row, all have keys above
  // `bound`.
  bool Beyond(double column_key, double row_key, double bound) const {
    if (grid_.projection != Projection::kLatLong) return column_key + row_key > bound;
    return column_key > bound ||
           (row_key > kLeastRowKey && column_key + row_key > bound * kRowKeyMargin);
  }

  // The bytes the strips of `places` places on `grid` take.
  static std::size_t Bytes(const Grid& grid, std::size_t places);

 private:
  // A LATLONG row key this much larger than a bound bounds the keys of the stations
  // beyond it, whose sines of larger angles may come out a few units in the last place
  // smaller; below the least, the squares of sines lose their relative precision.
  static constexpr double kRowKeyMargin = 1.0 + 1e-12;
  static constexpr double kLeastRowKey = 1e-280;

  // How many strips `places` places on `grid` are divided into.
  static std::size_t StripCount(const Grid& grid, std::size_t places);

  Grid grid_;
  std::vector<std::uint32_t> order_;  // the strips' stations, strip after strip
  std::vector<std::size_t> first_;    // strip k's from first_[k] to first_[k + 1]
  std::vector<std::uint32_t> start_;  // per strip and row: RowStart
  std::vector<char> column_finite_;   // per column
  std::vector<double> x_least_;       // UTM, per strip: the least and most x
  std::vector<double> x_most_;
  std::vector<double> cos_least_;  // LATLONG, per strip: the least cos(phi_s)
  std::vector<double> sin_least_;  // LATLONG, per strip and column: least |sin(dlambda / 2)|
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_STATION_STRIPS_H_
