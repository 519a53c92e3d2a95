// Stations placed in longitude and latitude, as quarn writes a tb0, marked on a grid in a
// UTM zone, as a watershed's grid often is: their places projected into the grid's zone
// by the grid-geometry unit (common/grid_geometry), as met-grid projects them, so that a
// station lies where met-grid puts it when it grids.
#ifndef TARNVALE_ENSIM_PLOT_STATION_PROJECTION_H_
#define TARNVALE_ENSIM_PLOT_STATION_PROJECTION_H_

#include "EF_Module.h"
#include "station_marks.h"

namespace ensim_plot {

// `stations` in the coordinates of `grid`: when they are in LATLONG and the grid is UTM
// with a zone from 1 to 60, each mark projected into the zone (a mark PROJ cannot project
// is left out and counted among those without position) and the coordinate system the
// grid's; otherwise as they are, for CheckSameCoordinates to judge. Throws PlotError when
// PROJ cannot be loaded or set up.
Stations InGridCoordinates(Stations stations, const EF_Module::R2CParam& grid);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_STATION_PROJECTION_H_
