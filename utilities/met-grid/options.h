// The command line of met-grid: the tb0 files to grid, the grid (an r2c file's header or a
// LATLONG grid given by origin, cell size and counts), where the grids go, and the
// settings of the inverse-distance weighting. Declared once with CLI11 (its help comes
// from these declarations); the tool's conventions are those of command_line.h.
#ifndef TARNVALE_MET_GRID_OPTIONS_H_
#define TARNVALE_MET_GRID_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "geometry.h"

namespace met_grid {

struct Options {
  std::vector<std::string> tb0_files;
  std::string grid_file;               // --grid; empty when the grid comes from --origin
  std::optional<Grid> command_grid;    // --origin, --delta, --count: a LATLONG grid
  std::string output;                  // -o: the r2c of the one tb0 file; empty: by its name
  std::string netcdf;                  // --netcdf: also the CF NetCDF of the one tb0 file
  double power = 2.0;                  // --power
  int neighbours = 8;                  // --neighbours
  std::optional<double> radius_km;     // --radius
  std::optional<double> lapse_rate;    // --lapse-rate, per km
  std::string elevation_file;          // --elevation FILE[:NAME]
  std::string elevation_attribute;     // its NAME; empty: the first attribute
  std::string cross_validate;          // --cross-validate: the CSV of the leave-one-out check
  std::vector<std::string> arguments;  // the command line as given, for the NetCDF's history
};

// Declares the options of `options` on `app` with their checks, and a callback that checks
// them together once parsed (throwing CLI::ValidationError, a usage error): a grid must
// come from --grid or from all three of --origin, --delta and --count, not both (whether
// such a grid can be one, positive counts and deltas and so on, is the run's check, like
// a --grid file's); -o, --netcdf and --cross-validate need a single TB0FILE, and may not
// name one file; two TB0FILEs may not give the same r2c name.
void DeclareOptions(CLI::App& app, Options& options);

// Reads the command line `arguments` (the words after the program's name) into
// `options` with the conventions of command_line.h. Returns nothing when the grids are
// to be made; otherwise the status to end with, its text printed.
std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options);

// Where the r2c of `tb0_file` goes: -o when given, else the file's name without its
// folder, its extension replaced by ".r2c", in the current folder.
std::string R2cPath(const Options& options, const std::string& tb0_file);

// Whether the run writes grids: always, except with --cross-validate, which writes them
// only where -o or --netcdf asks for them.
bool WritesGrids(const Options& options);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_OPTIONS_H_
