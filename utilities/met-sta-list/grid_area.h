// The area of a model's grid, for choosing the stations around a watershed: its r2c file
// read and projected as met-grid reads a --grid file (common/grid_geometry), and how far a place
// lies from the outer edges of its cells.
#ifndef TARNVALE_MET_STA_LIST_GRID_AREA_H_
#define TARNVALE_MET_STA_LIST_GRID_AREA_H_

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "grid_geometry/grid.h"

namespace met_sta_list {

class GridArea {
 public:
  // The area of `grid`; for a UTM grid, sets up the projection into its zone unless the
  // grid comes with it. Throws grid_geometry::GeometryError when PROJ cannot.
  explicit GridArea(const grid_geometry::Grid& grid);

  // Reads the header of the r2c file `path` as met-grid reads its --grid file
  // (grid_geometry::ReadGridFile): a file it refuses throws grid_geometry::GeometryError with
  // its message. Its notes (a UTM grid without :Ellipsoid, texts the header library prints)
  // go to `notes` under the name "met-sta-list".
  static std::unique_ptr<const GridArea> Read(const std::string& path, std::ostream& notes);

  // The distance in km from the place at `longitude`, `latitude` (degrees) to the grid's
  // area, 0 inside it or on its edge. For UTM, in the zone's plane: from the place's
  // projection to the rectangle of the cells' outer edges. For LATLONG, on the sphere of
  // 6371.0 km: to the nearest point of the box of longitudes and latitudes the cells
  // cover. nullopt when the place cannot be projected into the zone.
  std::optional<double> DistanceKm(double longitude, double latitude) const;

  const grid_geometry::Grid& grid() const { return grid_; }

 private:
  double LatLongDistanceKm(double longitude, double latitude) const;

  grid_geometry::Grid grid_;  // UTM: with its zone's projection
};

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_GRID_AREA_H_
