#include "run.h"

#include <new>
#include <vector>

#include "elevation_grid.h"
#include "grid_error.h"
#include "grid_file.h"
#include "grid_series.h"
#include "shared_stations.h"
#include "station_series.h"

namespace met_grid {
namespace {

constexpr int kFailed = 1;

// The grid of the command line or of the --grid file. A grid that cannot be one (a count
// or delta that is not positive, too many cells) is a fault of the grid, status 1, from
// either source.
Grid ReadGrid(const Options& options, std::ostream& err) {
  if (!options.command_grid) return ReadGridFile(options.grid_file, err);
  const std::string fault = GeometryFault(*options.command_grid);
  if (!fault.empty()) throw GridError("the grid of --origin, --delta, --count: " + fault);
  return *options.command_grid;
}

}  // namespace

int Run(const Options& options, unsigned workers, const std::tm& created, std::ostream& out,
        std::ostream& err) {
  Grid grid;
  std::vector<double> elevations;
  try {
    if (options.lapse_rate && options.elevation_file.empty()) {
      throw GridError("--lapse-rate needs the cells' elevations: give --elevation FILE[:NAME]");
    }
    grid = ReadGrid(options, err);
    if (options.lapse_rate) {
      elevations =
          ReadElevationGrid(options.elevation_file, options.elevation_attribute, grid, err);
    } else if (!options.elevation_file.empty()) {
      err << "met-grid: --elevation is used with --lapse-rate only: " << options.elevation_file
          << " not read\n";
    }
  } catch (const GridError& error) {
    err << "met-grid: " << error.what() << '\n';
    return kFailed;
  } catch (const std::bad_alloc&) {
    err << "met-grid: not enough memory for the grid\n";
    return kFailed;
  }

  GridJob job;
  job.netcdf_path = options.netcdf;
  job.elevations = elevations;
  job.weighting.power = options.power;
  job.weighting.neighbours = static_cast<std::size_t>(options.neighbours);
  job.weighting.radius_km = options.radius_km;
  job.weighting.lapse_rate = options.lapse_rate;
  job.workers = workers;
  job.created = created;
  int status = 0;
  for (const std::string& tb0 : options.tb0_files) {
    job.r2c_path = R2cPath(options, tb0);
    try {
      const StationSeries series = ReadStationSeries(tb0, err);
      NoteSharedStations(series, err);
      const GridSummary summary = GridSeries(series, grid, job, err);
      out << "met-grid: wrote " << job.r2c_path;
      if (!job.netcdf_path.empty()) out << " and " << job.netcdf_path;
      out << ": " << summary.frames << (summary.frames == 1 ? " frame" : " frames") << " of "
          << grid.x_count << " x " << grid.y_count << " cells from " << summary.stations
          << (summary.stations == 1 ? " station" : " stations") << '\n';
    } catch (const GridError& error) {
      err << "met-grid: " << error.what() << '\n';
      status = kFailed;
    } catch (const std::bad_alloc&) {
      err << "met-grid: " << tb0 << ": not enough memory to grid it\n";
      status = kFailed;
    }
  }
  return status;
}

}  // namespace met_grid
