/*
 * Turns longitude and latitude marks into eastings and northings of the grid's UTM zone in one
 * pass; other pairings of systems return the stations unchanged before a zone is set up.
 */
#include "station_projection.h"

#include <optional>
#include <utility>
#include <vector>

#include "grid_geometry/geometry_error.h"
#include "grid_geometry/utm_zone.h"
#include "plot_error.h"
#include "selection.h"

namespace ensim_plot {

Stations InGridCoordinates(Stations stations, const EF_Module::R2CParam& grid) {
  const EF_Module::CoordSysParam& system = grid.coordSys;
  if (!EF_Module::IsLatLong(stations.coordSys.projection) ||
      Lower(system.projection.trimmed()) != "utm" || system.zone < 1 || system.zone > 60) {
    return stations;
  }
  try {
    const grid_geometry::UtmZone zone(system.zone);
    std::vector<StationMark> projected;
    for (StationMark& mark : stations.marks) {
      const std::optional<grid_geometry::Projected> place = zone.Project(mark.x, mark.y);
      if (!place) {
        ++stations.without_position;
        continue;
      }
      projected.push_back({std::move(mark.name), place->easting, place->northing});
    }
    stations.marks = std::move(projected);
  } catch (const grid_geometry::GeometryError& error) {
    throw PlotError(stations.path + ": " + error.what());
  }
  // Set only once every mark is converted or dropped, so the system named and the coordinates held
  // agree; a GeometryError leaves before this point.
  stations.coordSys = system;
  return stations;
}

}  // namespace ensim_plot
