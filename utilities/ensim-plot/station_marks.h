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

// Where a station's name stands. The name stays within the map and covers no other
// station's dot and no name placed before it: right of the dot where it can, else left
// of it (both beside the dot's top), right or left below it, centred above or below it.
// A name that fits nowhere beside its dot within the map is moved into the map (one
// longer than the map is cut at its edges). Where every place is taken, the name is
// tried smaller in the same places, then at its size a little farther off, joined to its
// dot by a short leader line; a name that finds no place is left out, its dot drawn.
enum class NameSide {
  kRight,
  kLeft,
  kRightBelow,
  kLeftBelow,
  kAbove,
  kBelow,
  kMovedIn,  // moved into the map
  kNone,     // left out
};

// A station that lies on a map, where its dot and its name go.
struct PlacedStation {
  std::string name;
  double x = 0.0;  // the dot
  double y = 0.0;
  NameSide side = NameSide::kRight;
  bool smaller = false;  // the name in the smaller size
  bool leader = false;   // the name off its dot, with a leader line
  double text_x = 0.0;   // where the name starts, and its baseline
  double baseline = 0.0;
  Rect label;  // the box the name's ink and its outline cover (empty when left out)
};

// The box that the dot of a station at (x, y) covers, its outline included.
Rect DotBox(double x, double y);

// The marks that lie within `grid` drawn in `area`, placed in their order (left out:
// those outside).
std::vector<PlacedStation> PlaceStations(cairo_t* cr, const EF_Module::R2CParam& grid,
                                         const Rect& area, const std::vector<StationMark>& marks);

// Draws `stations` as PlaceStations placed them on the map in `area`.
void DrawStations(cairo_t* cr, const Rect& area, const std::vector<PlacedStation>& stations);

// How many of `stations` have their name left out.
std::size_t NamesLeftOut(const std::vector<PlacedStation>& stations);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_STATION_MARKS_H_
