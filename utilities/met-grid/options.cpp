/*
 * Declares met-grid's options on a CLI11 app and turns what was typed into checked Options. Values
 * with a default or an empty state of their own are stored straight in Options; those whose
 * presence matters, or that must be split or assembled, wait in a Given. Once the values are
 * stored, one callback takes the grid, then the weighting, then compares the output names, and the
 * first fault found ends it with a CLI::ValidationError. ParseCommandLine passes these
 * declarations to command_line::Parse and returns its result.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

namespace met_grid {
namespace {

// The largest inverse-distance power: 0.1 km to it, and the far side of the earth, stay
// far from the limits of double precision.
constexpr double kMaxPower = 20.0;

constexpr const char* kDescription =
    "Grids the station series of tb0 files onto a grid by inverse-distance weighting and\n"
    "writes them as r2c grids of the model, one frame per data line (and, with --netcdf,\n"
    "as CF-1.8 NetCDF). Each cell takes, at each time step, the N nearest stations that\n"
    "have a value there (greater than -99.0) within the radius, weighted by\n"
    "1 / max(distance, 0.1 km)^P; a cell without any gets -999.0. Distances are great\n"
    "circles on a sphere of 6371.0 km for LATLONG grids, straight lines between points\n"
    "projected into the zone for UTM grids. --cross-validate checks the weighting at the\n"
    "stations: each one's values against what the others give at its place.";

constexpr const char* kFooter =
    "Exit status: 0 when every grid was written; 1 when a file could not be read or\n"
    "written, or does not fit the grid; 2 for a usage error.";

// A number of the command line in quotes, for messages: "30", "-1.5".
template <class T>
std::string Quoted(T value) {
  // A stream prints 30.0 as 30, where std::to_string would give 30.000000.
  std::ostringstream text;
  text << '"' << value << '"';
  return text.str();
}

// What the command line gives before it is checked and put into Options.
struct Given {
  // expected(2) in DeclareOptions holds each of these three to two values, so TakeGrid can read
  // elements 0 and 1 once the option was given.
  std::vector<double> origin;  // --origin X Y
  std::vector<double> delta;   // --delta DX DY
  std::vector<int> count;      // --count NX NY
  double radius = 0.0;
  double lapse_rate = 0.0;
  std::string elevation;  // FILE[:NAME]
  // The app owns these options; the pointers serve to ask count(), since the value alone does not
  // tell an absent --lapse-rate from a given 0.
  CLI::Option* origin_option = nullptr;
  CLI::Option* delta_option = nullptr;
  CLI::Option* count_option = nullptr;
  CLI::Option* radius_option = nullptr;
  CLI::Option* lapse_option = nullptr;
  CLI::Option* elevation_option = nullptr;
};

// The grid of --origin, --delta and --count, or --grid alone.
void TakeGrid(const Given& given, Options& options) {
  // One of the three is enough to count as a direct grid: --origin alone, without --grid, gets
  // past the next two checks and is refused as incomplete, not as no grid at all.
  const bool direct =
      given.origin_option->count() + given.delta_option->count() + given.count_option->count() > 0;
  if (!options.grid_file.empty() && direct) {
    throw CLI::ValidationError("--grid and --origin, --delta, --count give a grid each: give one");
  }
  if (options.grid_file.empty() && !direct) {
    throw CLI::ValidationError(
        "no grid: give --grid FILE, or --origin X Y --delta DX DY --count NX NY");
  }
  if (!direct) return;
  if (given.origin_option->count() == 0 || given.delta_option->count() == 0 ||
      given.count_option->count() == 0) {
    throw CLI::ValidationError("--origin, --delta and --count give a grid together: all three");
  }
  // Reached only with all three options given, two values each; with --grid, command_grid stays
  // empty.
  Grid grid;
  grid.projection = Projection::kLatLong;
  grid.x_origin = given.origin.at(0);
  grid.y_origin = given.origin.at(1);
  grid.x_delta = given.delta.at(0);
  grid.y_delta = given.delta.at(1);
  grid.x_count = given.count.at(0);
  grid.y_count = given.count.at(1);
  options.command_grid = grid;  // its geometry is checked with the run's grid faults
}

// --power, --neighbours, --radius, --lapse-rate and --elevation.
void TakeWeighting(const Given& given, Options& options) {
  // Negated so that NaN, which fails both comparisons, is refused too; both ends, 0 and 20, are
  // accepted.
  if (!(options.power >= 0.0 && options.power <= kMaxPower)) {
    throw CLI::ValidationError("--power", Quoted(options.power) + " is not from 0 to 20");
  }
  if (options.neighbours < 1) {
    throw CLI::ValidationError("--neighbours",
                               Quoted(options.neighbours) + " is not a positive number");
  }
  if (given.radius_option->count() > 0) {
    // The first test refuses zero, negative distances and NaN; infinity passes it and needs
    // isfinite. No limit is expressed by leaving the option out, which keeps radius_km empty.
    if (!(given.radius > 0.0) || !std::isfinite(given.radius)) {
      throw CLI::ValidationError("--radius", Quoted(given.radius) + " is not a positive distance");
    }
    options.radius_km = given.radius;
  }
  if (given.lapse_option->count() > 0) {
    if (!std::isfinite(given.lapse_rate)) {
      throw CLI::ValidationError("--lapse-rate", "not a number of units per km");
    }
    options.lapse_rate = given.lapse_rate;
  }
  if (given.elevation_option->count() > 0) {
    // FILE:NAME, unless the whole text names a file (a name may hold a colon).
    const std::size_t colon = given.elevation.rfind(':');
    // Given an error code, exists() does not throw when the path cannot be examined: it returns
    // false, and the text is split at its last colon.
    std::error_code ignored;
    if (colon != std::string::npos && !std::filesystem::exists(given.elevation, ignored)) {
      // dem.r2c:Height gives the file dem.r2c and the attribute Height; a:b:c gives a:b and c.
      // With nothing after the colon the attribute stays empty, which stands for the first one.
      options.elevation_file = given.elevation.substr(0, colon);
      options.elevation_attribute = given.elevation.substr(colon + 1);
    } else {
      options.elevation_file = given.elevation;
    }
    if (options.elevation_file.empty()) {
      throw CLI::ValidationError("--elevation",
                                 "no file before \":" + options.elevation_attribute + "\"");
    }
  }
}

// The outputs: -o and --netcdf for one TB0FILE, and no two outputs of one name.
void CheckOutputs(const Options& options) {
  // Without -o the r2c is named after the TB0FILE, so rain.tb0 with --netcdf rain.r2c collides as
  // well. The empty() test guards front().
  if (!options.netcdf.empty() && !options.tb0_files.empty() &&
      R2cPath(options, options.tb0_files.front()) == options.netcdf) {
    throw CLI::ValidationError("the r2c and --netcdf would both be '" + options.netcdf +
                               "'; name them apart");
  }
  const std::string& csv = options.cross_validate;
  // csv must be known not to be empty before it is compared, or two outputs nobody asked for would
  // count as one name.
  if (!csv.empty() &&
      ((!options.output.empty() && csv == options.output) || csv == options.netcdf)) {
    throw CLI::ValidationError("--cross-validate and the grid would both be '" + csv +
                               "'; name them apart");
  }
  if (options.tb0_files.size() < 2) return;
  if (!csv.empty()) {
    throw CLI::ValidationError(
        "--cross-validate names the CSV of one TB0FILE; check one at a time");
  }
  if (!options.output.empty()) {
    throw CLI::ValidationError("-o names the r2c of one TB0FILE; leave it out to grid several");
  }
  if (!options.netcdf.empty()) {
    throw CLI::ValidationError("--netcdf names the NetCDF of one TB0FILE; grid one at a time");
  }
  // Here -o is known to be empty, so each r2c is named after its TB0FILE without the folder:
  // a/rain.tb0 and b/rain.tb0 both become rain.r2c. Each pair is compared once, and a file listed
  // twice is refused too.
  for (std::size_t i = 0; i < options.tb0_files.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const std::string path = R2cPath(options, options.tb0_files[i]);
      if (path == R2cPath(options, options.tb0_files[j])) {
        throw CLI::ValidationError("'" + options.tb0_files[j] + "' and '" + options.tb0_files[i] +
                                   "' would both be gridded to '" + path +
                                   "'; grid them one at a time with -o");
      }
    }
  }
}

}  // namespace

// `options` is bound by reference, in the declarations and in the callback, so it has to outlive
// the parsing done with `app`.
void DeclareOptions(CLI::App& app, Options& options) {
  app.description(kDescription);
  app.footer(kFooter);
  app.add_option("TB0FILE", options.tb0_files, "the tb0 files to grid")->required()->type_name("");

  // Parsing writes into this object after this function has returned, so it cannot be a local; the
  // callback's copy of the pointer keeps it alive for as long as the app holds the callback.
  auto given = std::make_shared<Given>();
  app.add_option("--grid", options.grid_file,
                 "the grid: geometry and projection from an r2c file's\n"
                 "header (the watershed file, say)")
      ->type_name("FILE");
  given->origin_option = app.add_option("--origin", given->origin,
                                        "a LATLONG grid given directly, instead of --grid:\n"
                                        "the longitude and latitude of its lower-left corner")
                             ->expected(2)
                             ->type_name("X Y");
  given->delta_option =
      app.add_option("--delta", given->delta, "its cells' size in degrees of longitude, latitude")
          ->expected(2)
          ->type_name("DX DY");
  given->count_option =
      app.add_option("--count", given->count, "its number of cells west to east, south to north")
          ->expected(2)
          ->type_name("NX NY");
  app.add_option("-o", options.output,
                 "the r2c of the one TB0FILE (default: TB0FILE's name\n"
                 "with .r2c, in the current folder)")
      ->type_name("FILE");
  app.add_option("--netcdf", options.netcdf, "also write the grids as CF-1.8 NetCDF (one TB0FILE)")
      ->type_name("FILE");
  // Without --power or --neighbours the defaults set in Options stand. The 2, 20 and 8 in these
  // help texts repeat those defaults and kMaxPower by hand, so they have to change together.
  app.add_option("--power", options.power, "inverse-distance power (default 2, at most 20)")
      ->type_name("P");
  app.add_option("--neighbours", options.neighbours,
                 "at most the N nearest stations that have a value\n(default 8)")
      ->type_name("N");
  given->radius_option = app.add_option("--radius", given->radius,
                                        "only stations within KM of the cell centre\n"
                                        "(default: no limit)")
                             ->type_name("KM");
  given->lapse_option = app.add_option("--lapse-rate", given->lapse_rate,
                                       "bring each station's value to the cell's elevation,\n"
                                       "L per km (temperature, e.g. -6.5); needs --elevation")
                            ->type_name("L");
  given->elevation_option = app.add_option("--elevation", given->elevation,
                                           "cell elevations in metres: an r2c on the same grid\n"
                                           "(its attribute NAME, or its first)")
                                ->type_name("FILE[:NAME]");

  app.add_option("--cross-validate", options.cross_validate,
                 "check the weighting by leaving one station out at a\n"
                 "time: each station's values against what the others give\n"
                 "at its place, as CSV (one line per station, then all);\n"
                 "a grid is then written only where -o or --netcdf asks")
      ->type_name("FILE.csv");

  // Checks that span several options wait until all are parsed, as the words may come in any
  // order.
  app.callback([&options, given]() {
    TakeGrid(*given, options);
    TakeWeighting(*given, options);
    CheckOutputs(options);
  });
}

std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options) {
  // Copied before parsing, so that the history gets the words as given, whatever the parser makes
  // of them.
  options.arguments = arguments;
  return command_line::Parse("met-grid", arguments,
                             [&options](CLI::App& app) { DeclareOptions(app, options); });
}

}  // namespace met_grid
