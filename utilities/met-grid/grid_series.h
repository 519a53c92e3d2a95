// Grids the series of one tb0 file: every data line as a frame, computed on worker threads
// a batch of steps or a band of cells at a time (grid_plan.h) and written in order into
// the r2c (and the NetCDF), both under temporary names that take the real names only when
// complete.
#ifndef TARNVALE_MET_GRID_GRID_SERIES_H_
#define TARNVALE_MET_GRID_GRID_SERIES_H_

#include <ctime>
#include <ostream>
#include <span>
#include <string>

#include "geometry.h"
#include "neighbours.h"
#include "station_series.h"

namespace met_grid {

struct GridJob {
  std::string r2c_path;
  std::string netcdf_path;             // empty: no NetCDF
  std::span<const double> elevations;  // per cell; used with a lapse rate
  Weighting weighting;
  unsigned workers = 0;  // threads computing and writing frames besides the caller
  std::tm created{};     // the r2c's :CreationDate
  std::string history;   // the NetCDF's history line (netcdf_history.h)
};

// What was written.
struct GridSummary {
  std::size_t frames = 0;
  std::size_t stations = 0;
  std::size_t empty_cell_steps = 0;  // cell-steps that got -999.0
};

// Grids `series` onto `grid` as `job` says. Notes (cell-steps without a value and the
// first steps that have them) go to `notes`. Throws GridError, before anything is
// written, for a grid and number of neighbours that need more memory than there is
// (saying how much they need); and for a station that cannot be projected, a lapse rate
// with a tb0 without elevations, an output that cannot be written; no output then takes
// its real name. (An output that is an input is the run's to refuse, before anything is
// written: run.h.)
GridSummary GridSeries(const StationSeries& series, const Grid& grid, const GridJob& job,
                       std::ostream& notes);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_GRID_SERIES_H_
