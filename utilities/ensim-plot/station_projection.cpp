/*
 * Carries stations given in longitude and latitude over into the UTM zone of the grid they are
 * marked on, and hands other combinations back unchanged.
 */
#include "station_projection.h"

#include <optional>
#include <utility>
#include <vector>

#include "grid_error.h"
#include "plot_error.h"
#include "selection.h"
#include "utm_zone.h"

namespace ensim_plot {

Stations InGridCoordinates(Stations stations, const EF_Module::R2CParam& grid) {
  const EF_Module::CoordSysParam& system = grid.coordSys;
  if (!EF_Module::IsLatLong(stations.coordSys.projection) ||
      Lower(system.projection.trimmed()) != "utm" || system.zone < 1 || system.zone > 60) {
    return stations;
  }
  try {
    const met_grid::UtmZone zone(system.zone);
    std::vector<StationMark> projected;
    for (StationMark& mark : stations.marks) {
      const std::optional<met_grid::Projected> place = zone.Project(mark.x, mark.y);
      if (!place) {
        ++stations.without_position;
        continue;
      }
      // The name is moved out of the old mark, so the old list must not be read after the loop;
      // the projected one replaces it whole.
      projected.push_back({std::move(mark.name), place->easting, place->northing});
    }
    stations.marks = std::move(projected);
  } catch (const met_grid::GridError& error) {
    throw PlotError(stations.path + ": " + error.what());
  }
  stations.coordSys = system;
  return stations;
}

}  // namespace ensim_plot
