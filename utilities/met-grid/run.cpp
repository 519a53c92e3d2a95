#include "run.h"

#include <new>
#include <vector>

#include "cross_validation.h"
#include "cross_validation_file.h"
#include "distance.h"
#include "elevation_grid.h"
#include "grid_error.h"
#include "grid_file.h"
#include "grid_series.h"
#include "station_series.h"

namespace met_grid {
namespace {

constexpr int kFailed = 1;
constexpr char kNullDevice[] = "/dev/null";

// The grid of the command line or of the --grid file. A grid that cannot be one (a count
// or delta that is not positive, too many cells) is a fault of the grid, status 1, from
// either source.
Grid ReadGrid(const Options& options, std::ostream& err) {
  if (!options.command_grid) return ReadGridFile(options.grid_file, err);
  const std::string fault = GeometryFault(*options.command_grid);
  if (!fault.empty()) throw GridError("the grid of --origin, --delta, --count: " + fault);
  return *options.command_grid;
}

// Grids `series` as `job` says, and says what was written on `out`.
void GridOne(const StationSeries& series, const Grid& grid, const Options& options, GridJob job,
             std::ostream& out, std::ostream& err) {
  // GridSeries writes an r2c always; with --cross-validate and --netcdf alone, the r2c that
  // was not asked for goes to the null device.
  const bool r2c = options.cross_validate.empty() || !options.output.empty();
  if (!r2c) job.r2c_path = kNullDevice;
  const GridSummary summary = GridSeries(series, grid, job, err);
  out << "met-grid: wrote " << (r2c ? job.r2c_path : "");
  if (!job.netcdf_path.empty()) out << (r2c ? " and " : "") << job.netcdf_path;
  out << ": " << summary.frames << (summary.frames == 1 ? " frame" : " frames") << " of "
      << grid.x_count << " x " << grid.y_count << " cells from " << summary.stations
      << (summary.stations == 1 ? " station" : " stations") << '\n';
}

// The leave-one-out check of `series`, written to the CSV of --cross-validate, its summary
// on `err`.
void CrossValidateOne(const StationSeries& series, const Grid& grid, const Options& options,
                      const GridJob& job, std::ostream& out, std::ostream& err) {
  const std::vector<Place> places = StationPlaces(grid, series.stations, series.path);
  const CrossValidation check = CrossValidate(series, places, grid.projection, job.weighting);
  WriteCrossValidationFile(options.cross_validate, series.path,
                           CrossValidationCsv(series, places, grid.projection, check));
  out << "met-grid: wrote " << options.cross_validate << ": " << check.all.compared
      << (check.all.compared == 1 ? " value" : " values") << " of " << series.stations.size()
      << (series.stations.size() == 1 ? " station" : " stations") << " checked\n";
  err << CrossValidationSummary(series, check) << '\n';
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
      if (WritesGrids(options)) GridOne(series, grid, options, job, out, err);
      if (!options.cross_validate.empty()) CrossValidateOne(series, grid, options, job, out, err);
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
