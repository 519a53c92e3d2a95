#include "run.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cross_validation.h"
#include "cross_validation_file.h"
#include "distance.h"
#include "elevation_grid.h"
#include "grid_error.h"
#include "grid_geometry/grid_file.h"
#include "grid_series.h"
#include "netcdf_history.h"
#include "output_file.h"
#include "overwrite_guard.h"
#include "shared_stations.h"
#include "station_series.h"

namespace met_grid {
namespace {

constexpr int kFailed = 1;
constexpr char kNullDevice[] = "/dev/null";

// The grid of the command line or of the --grid file. A grid that cannot be one (a count
// or delta that is not positive, too many cells) is a fault of the grid, status 1, from
// either source.
Grid ReadGrid(const Options& options, std::ostream& err) {
  if (!options.command_grid) return grid_geometry::ReadGridFile(options.grid_file, "met-grid", err);
  const std::string fault = GeometryFault(*options.command_grid);
  if (!fault.empty()) throw GridError("the grid of --origin, --delta, --count: " + fault);
  return WithProjection(*options.command_grid);
}

// The files a run writes: the r2c of each TB0FILE (unless --cross-validate alone was
// asked for), the NetCDF, the CSV of --cross-validate.
std::vector<std::string> Outputs(const Options& options) {
  std::vector<std::string> outputs;
  if (options.cross_validate.empty() || !options.output.empty()) {
    for (const std::string& tb0 : options.tb0_files) outputs.push_back(R2cPath(options, tb0));
  }
  if (!options.netcdf.empty()) outputs.push_back(options.netcdf);
  if (!options.cross_validate.empty()) outputs.push_back(options.cross_validate);
  return outputs;
}

// Refuses, before anything is read or written, an output whose folder is missing or may
// not be written to, or that is a folder.
void CheckOutputPlaces(const Options& options) {
  for (const std::string& output : Outputs(options)) {
    if (const int error = files::CheckOutputPlace(output); error != 0) {
      throw GridError(files::WhyNotOpened(output, error));
    }
  }
}

// Refuses, before anything is read or written, an output (the r2c of a TB0FILE, the
// NetCDF, the CSV of --cross-validate) that is one of the run's inputs under any name: the
// --grid file, the --elevation file, a TB0FILE.
void RefuseToWriteOverInputs(const Options& options) {
  std::vector<std::pair<std::string, std::string>> inputs;  // path, what it is
  if (!options.grid_file.empty()) inputs.emplace_back(options.grid_file, "the --grid file");
  if (!options.elevation_file.empty()) {
    inputs.emplace_back(options.elevation_file, "the --elevation file");
  }
  for (const std::string& tb0 : options.tb0_files) inputs.emplace_back(tb0, "the tb0 file");
  for (const std::string& output : Outputs(options)) {
    for (const auto& [input, what] : inputs) {
      if (!files::WouldWriteOver(output, input)) continue;
      throw GridError(output + ": is " + what + (output == input ? "" : " " + input) +
                      "; name another output");
    }
  }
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

// The leave-one-out check of `series` and the stations' places it was made with.
struct StationCheck {
  std::vector<Place> places;
  CrossValidation check;
};

// Checks `series` leaving one station out at a time. Throws GridError, before anything is
// written, when no value could be compared, saying what was missing.
StationCheck CheckOne(const StationSeries& series, const Grid& grid, const GridJob& job) {
  StationCheck result;
  result.places = StationPlaces(grid, series.stations, series.path);
  result.check = CrossValidate(series, result.places, grid.projection, job.weighting);
  const Comparisons& all = result.check.all;
  if (all.compared > 0) return result;
  const std::string nothing = series.path + ": --cross-validate compares nothing: ";
  if (series.stations.size() < 2) {
    throw GridError(nothing + "one station with a position, and no other to estimate it from");
  }
  if (all.not_served == 0) {
    throw GridError(nothing + "every value of its " + std::to_string(series.stations.size()) +
                    " stations is missing");
  }
  std::string within;
  if (job.weighting.radius_km) {
    char radius[32];
    std::snprintf(radius, sizeof radius, "%g", *job.weighting.radius_km);
    within = std::string(" within --radius ") + radius + " km";
  }
  throw GridError(nothing + "no value has another station with a value at its step" + within);
}

// Writes `result` to the CSV of --cross-validate, its summary on `err`.
void WriteCheck(const StationSeries& series, const Grid& grid, const StationCheck& result,
                const Options& options, std::ostream& out, std::ostream& err) {
  const CrossValidation& check = result.check;
  WriteCrossValidationFile(options.cross_validate,
                           CrossValidationCsv(series, result.places, grid.projection, check));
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
    RefuseToWriteOverInputs(options);
    CheckOutputPlaces(options);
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
  } catch (const GeometryError& error) {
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
  job.history = HistoryLine(created, options.arguments);
  int status = 0;
  for (const std::string& tb0 : options.tb0_files) {
    job.r2c_path = R2cPath(options, tb0);
    try {
      const StationSeries series = ReadStationSeries(tb0, err);
      NoteSharedStations(series, err);
      // A check that can compare nothing stops before the grids are written.
      std::optional<StationCheck> check;
      if (!options.cross_validate.empty()) check = CheckOne(series, grid, job);
      if (WritesGrids(options)) GridOne(series, grid, options, job, out, err);
      if (check) WriteCheck(series, grid, *check, options, out, err);
    } catch (const GridError& error) {
      err << "met-grid: " << error.what() << '\n';
      status = kFailed;
    } catch (const GeometryError& error) {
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
