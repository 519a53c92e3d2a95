// Distances in km between the cell centres of a grid and the stations: great circles on a
// sphere of 6371.0 km for a LATLONG grid (haversine), straight lines between the points
// projected into the zone for a UTM grid; and the terms of the keys that order them, for
// the bounds of the stations' strips (station_strips.h). The places and the distance
// between two of them are the grid-geometry unit's (grid_geometry/places.h).
#ifndef TARNVALE_MET_GRID_DISTANCE_H_
#define TARNVALE_MET_GRID_DISTANCE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "geometry.h"
#include "station_series.h"
#include "station_strips.h"

namespace met_grid {

// The places of `stations` in the coordinates of `grid`: as they are for LATLONG,
// projected into the grid's zone (ZoneOf) for UTM. Throws GridError naming `source` and the
// station when one cannot be projected.
std::vector<Place> StationPlaces(const Grid& grid, const std::vector<Station>& stations,
                                 const std::string& source);

// The distances in km from the centres of a grid's cells to places. For LATLONG, the
// haversine's terms that depend on a cell's row or column only are worked out once, before
// the cells: the distance from cell (i, j) to place s is
// 2 R asin(sqrt(min(1, sin(dphi / 2)^2 + cos(phi_j) cos(phi_s) sin(dlambda / 2)^2))),
// with dphi = phi_s - phi_j, dlambda = lambda_s - lambda_i, in radians.
class CellDistances {
 public:
  CellDistances(const Grid& grid, std::span<const Place> places);

  // The number of places, and place s.
  std::size_t Places() const { return places_.size(); }
  const Place& PlaceOf(std::size_t s) const { return places_[s]; }

  // The distance in km from the centre of cell (i, j) to place s.
  double Km(std::int32_t i, std::int32_t j, std::size_t s) const;

  // A number quicker to work out than the distance that orders places as Km does: the
  // haversine's term under the square root for LATLONG, the squared distance in m^2 for
  // UTM. Places whose keys differ by more than a part in a billion are in the order of
  // their keys by Km too, whatever the rounding; closer keys may give equal distances.
  double Key(std::int32_t i, std::int32_t j, std::size_t s) const {
    if (grid_.projection != Projection::kLatLong) {
      const double dx = grid_.CentreX(i) - places_[s].x;
      const double dy = grid_.CentreY(j) - places_[s].y;
      return dx * dx + dy * dy;
    }
    const double half_dphi = half_dphi_sin_[static_cast<std::size_t>(j) * places_.size() + s];
    const double half_dlambda = half_dlambda_sin_[static_cast<std::size_t>(i) * places_.size() + s];
    return half_dphi * half_dphi +
           cos_row_[static_cast<std::size_t>(j)] * cos_place_[s] * half_dlambda * half_dlambda;
  }
  // A key above which places are certainly farther than `km`.
  double KeyBeyond(double km) const;
  // A key above which places are certainly farther than every place of key `key`.
  double KeyAbove(double key) const;

  // The part of Key(i, j, s) that depends on the row only, dy^2 or sin(dphi / 2)^2, and
  // the terms of the rest for LATLONG: cos(phi_j), cos(phi_s), sin(dlambda / 2). Key is
  // RowKey + CosRow x CosPlace x HalfDlambdaSin x HalfDlambdaSin, in that order, for
  // LATLONG, RowKey + dx^2 for UTM.
  double RowKey(std::int32_t j, std::size_t s) const {
    if (grid_.projection != Projection::kLatLong) {
      const double dy = grid_.CentreY(j) - places_[s].y;
      return dy * dy;
    }
    const double half_dphi = half_dphi_sin_[static_cast<std::size_t>(j) * places_.size() + s];
    return half_dphi * half_dphi;
  }
  double CosRow(std::int32_t j) const { return cos_row_[static_cast<std::size_t>(j)]; }
  double CosPlace(std::size_t s) const { return cos_place_[s]; }
  double HalfDlambdaSin(std::int32_t i, std::size_t s) const {
    return half_dlambda_sin_[static_cast<std::size_t>(i) * places_.size() + s];
  }

  // The stations in strips, for the searches of cells' nearest stations.
  const StationStrips& Strips() const { return strips_; }

  // The bytes the tables of a grid and `places` places take.
  static std::size_t Bytes(const Grid& grid, std::size_t places);

 private:
  // Fills the LATLONG tables.
  void WorkOutTerms();

  Grid grid_;
  std::vector<Place> places_;
  std::vector<double> cos_place_;         // per place: cos(phi_s)
  std::vector<double> cos_row_;           // per row: cos(phi_j)
  std::vector<double> half_dphi_sin_;     // per row and place: sin(dphi / 2)
  std::vector<double> half_dlambda_sin_;  // per column and place: sin(dlambda / 2)
  StationStrips strips_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_DISTANCE_H_
