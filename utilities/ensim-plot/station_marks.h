// The stations marked on r2c maps (--stations): the columns of a tb0 file at their
// :ColumnLocationX and :ColumnLocationY, each drawn as a dot with its name where it lies
// on the grid.
#ifndef TARNVALE_ENSIM_PLOT_STATION_MARKS_H_
#define TARNVALE_ENSIM_PLOT_STATION_MARKS_H_

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "drawing.h"

namespace ensim_plot {

struct StationMark {
  std::string name;
  double x = 0.0;  // in the coordinates of the file's projection (longitude, easting)
  double y = 0.0;  // (latitude, northing)
};

struct Stations {
  std::string path;
  EF_Module::CoordSysParam coordSys;
  std::vector<StationMark> marks;
  std::size_t without_position = 0;  // columns without a location, or at the converter's
                                     // no-position latitudes, left out
};

// Reads the header of the tb0 file at `path` (ReadTb0Input): each column with both
// locations becomes a mark, named by its :ColumnName (or "column <n>"); in a LATLONG
// file a column at the converter's no-position latitudes is left out.
// Throws PlotError as ReadTb0Input does.
Stations ReadStations(const std::string& path);

// Throws PlotError when the stations' positions and the grid of `grid_path` are in
// different coordinate systems (LATLONG and UTM, or two UTM zones), so that they cannot
// be marked on it.
void CheckSameCoordinates(const Stations& stations, const EF_Module::R2CParam& grid,
                          const std::string& grid_path);

// Where (x, y) of `grid`'s coordinates lies on a map of the grid drawn in `area`.
std::pair<double, double> MapPoint(const EF_Module::R2CParam& grid, const Rect& area, double x,
                                   double y);

// A station that lies on a map, where its dot and its name go. The name stays within
// the map: right of the dot where it fits there, else left of it, below or above it,
// where it covers no name placed before it if it can; a name that fits nowhere beside
// its dot is moved into the map, and one longer than the map is cut at its edges.
struct PlacedStation {
  std::string name;
  double x = 0.0;  // the dot
  double y = 0.0;
  double text_x = 0.0;  // where the name starts, and its baseline
  double baseline = 0.0;
  Rect label;  // the box the name's ink and its outline cover
};

// The marks that lie within `grid` drawn in `area`, placed (left out: those outside).
std::vector<PlacedStation> PlaceStations(cairo_t* cr, const EF_Module::R2CParam& grid,
                                         const Rect& area, const std::vector<StationMark>& marks);

// Draws `stations` as PlaceStations placed them on the map in `area`.
void DrawStations(cairo_t* cr, const Rect& area, const std::vector<PlacedStation>& stations);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_STATION_MARKS_H_
