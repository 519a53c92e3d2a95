#include "options.h"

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
    "projected into the zone for UTM grids.";

constexpr const char* kFooter =
    "Exit status: 0 when every grid was written; 1 when a file could not be read or\n"
    "written, or does not fit the grid; 2 for a usage error.";

// The width of the help's first column, as for every tool.
constexpr std::size_t kHelpColumn = 30;

// Help lines that show an option's value names only ("--origin X Y"), without CLI11's
// notes on counts and exclusions.
class PlainFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0 || option->get_type_name().empty()) return {};
    return " " + option->get_type_name();
  }
};

// A number of the command line in quotes, for messages: "30", "-1.5".
template <class T>
std::string Quoted(T value) {
  std::ostringstream text;
  text << '"' << value << '"';
  return text.str();
}

// The values of a two-value option as a pair of numbers.
template <class T>
struct Pair {
  std::vector<T> values;
  T first() const { return values.at(0); }
  T second() const { return values.at(1); }
};

}  // namespace

void DeclareOptions(CLI::App& app, Options& options) {
  auto formatter = std::make_shared<PlainFormatter>();
  formatter->column_width(kHelpColumn);
  app.formatter(formatter);
  app.description(kDescription);
  app.footer(kFooter);
  app.add_option("TB0FILE", options.tb0_files, "the tb0 files to grid")
      ->required()
      ->type_name("...");

  app.add_option("--grid", options.grid_file,
                 "the grid: geometry and projection from an r2c file's\n"
                 "header (the watershed file, say)")
      ->type_name("FILE");
  auto origin = std::make_shared<Pair<double>>();
  auto delta = std::make_shared<Pair<double>>();
  auto count = std::make_shared<Pair<int>>();
  CLI::Option* origin_option = app.add_option("--origin", origin->values,
                                              "a LATLONG grid given directly, instead of --grid:\n"
                                              "the longitude and latitude of its lower-left corner")
                                   ->expected(2)
                                   ->type_name("X Y");
  CLI::Option* delta_option =
      app.add_option("--delta", delta->values, "its cells' size in degrees of longitude, latitude")
          ->expected(2)
          ->type_name("DX DY");
  CLI::Option* count_option =
      app.add_option("--count", count->values, "its number of cells west to east, south to north")
          ->expected(2)
          ->type_name("NX NY");

  app.add_option("-o", options.output,
                 "the r2c of the one TB0FILE (default: TB0FILE's name\n"
                 "with .r2c, in the current folder)")
      ->type_name("FILE");
  app.add_option("--netcdf", options.netcdf, "also write the grids as CF-1.8 NetCDF (one TB0FILE)")
      ->type_name("FILE");
  app.add_option("--power", options.power, "inverse-distance power (default 2, at most 20)")
      ->type_name("P");
  app.add_option("--neighbours", options.neighbours,
                 "at most the N nearest stations that have a value\n(default 8)")
      ->type_name("N");
  auto radius = std::make_shared<double>(0.0);
  CLI::Option* radius_option =
      app.add_option("--radius", *radius,
                     "only stations within KM of the cell centre\n(default: no limit)")
          ->type_name("KM");
  auto lapse_rate = std::make_shared<double>(0.0);
  CLI::Option* lapse_option = app.add_option("--lapse-rate", *lapse_rate,
                                             "bring each station's value to the cell's elevation,\n"
                                             "L per km (temperature, e.g. -6.5); needs --elevation")
                                  ->type_name("L");
  auto elevation = std::make_shared<std::string>();
  CLI::Option* elevation_option =
      app.add_option("--elevation", *elevation,
                     "cell elevations in metres: an r2c on the same grid\n"
                     "(its attribute NAME, or its first)")
          ->type_name("FILE[:NAME]");

  app.callback([&options, origin, delta, count, origin_option, delta_option, count_option, radius,
                radius_option, lapse_rate, lapse_option, elevation, elevation_option]() {
    const bool any_direct =
        origin_option->count() + delta_option->count() + count_option->count() > 0;
    if (!options.grid_file.empty() && any_direct) {
      throw CLI::ValidationError(
          "--grid and --origin, --delta, --count give a grid each: give "
          "one of them");
    }
    if (options.grid_file.empty() && !any_direct) {
      throw CLI::ValidationError(
          "no grid: give --grid FILE, or --origin X Y --delta DX DY --count NX NY");
    }
    if (any_direct) {
      if (origin_option->count() == 0 || delta_option->count() == 0 || count_option->count() == 0) {
        throw CLI::ValidationError(
            "--origin, --delta and --count give a grid together: all "
            "three are needed");
      }
      Grid direct;
      direct.projection = Projection::kLatLong;
      direct.x_origin = origin->first();
      direct.y_origin = origin->second();
      direct.x_delta = delta->first();
      direct.y_delta = delta->second();
      direct.x_count = count->first();
      direct.y_count = count->second();
      const std::string fault = GeometryFault(direct);
      if (!fault.empty())
        throw CLI::ValidationError("the grid of --origin, --delta, --count", fault);
      options.command_grid = direct;
    }
    if (!(options.power >= 0.0 && options.power <= kMaxPower)) {
      throw CLI::ValidationError("--power", Quoted(options.power) + " is not from 0 to 20");
    }
    if (options.neighbours < 1) {
      throw CLI::ValidationError("--neighbours",
                                 Quoted(options.neighbours) + " is not a positive number");
    }
    if (radius_option->count() > 0) {
      if (!(*radius > 0.0) || !std::isfinite(*radius)) {
        throw CLI::ValidationError("--radius", Quoted(*radius) + " is not a positive distance");
      }
      options.radius_km = *radius;
    }
    if (lapse_option->count() > 0) {
      if (!std::isfinite(*lapse_rate)) {
        throw CLI::ValidationError("--lapse-rate", "not a number of units per km");
      }
      options.lapse_rate = *lapse_rate;
    }
    if (elevation_option->count() > 0) {
      // FILE:NAME, unless the whole text names a file (a name may hold a colon).
      const std::size_t colon = elevation->rfind(':');
      std::error_code ignored;
      if (colon != std::string::npos && !std::filesystem::exists(*elevation, ignored)) {
        options.elevation_file = elevation->substr(0, colon);
        options.elevation_attribute = elevation->substr(colon + 1);
      } else {
        options.elevation_file = *elevation;
      }
      if (options.elevation_file.empty()) {
        throw CLI::ValidationError("--elevation",
                                   "no file before \":" + options.elevation_attribute + "\"");
      }
    }
    if (!options.netcdf.empty() && !options.tb0_files.empty() &&
        R2cPath(options, options.tb0_files.front()) == options.netcdf) {
      throw CLI::ValidationError("the r2c and --netcdf would both be '" + options.netcdf +
                                 "'; name them apart");
    }
    if (options.tb0_files.size() > 1) {
      if (!options.output.empty()) {
        throw CLI::ValidationError("-o names the r2c of one TB0FILE; leave it out to grid several");
      }
      if (!options.netcdf.empty()) {
        throw CLI::ValidationError("--netcdf names the NetCDF of one TB0FILE; grid one at a time");
      }
      for (std::size_t i = 0; i < options.tb0_files.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          if (R2cPath(options, options.tb0_files[i]) == R2cPath(options, options.tb0_files[j])) {
            throw CLI::ValidationError("'" + options.tb0_files[j] + "' and '" +
                                       options.tb0_files[i] + "' would both be gridded to '" +
                                       R2cPath(options, options.tb0_files[i]) +
                                       "'; grid them one at a time with -o");
          }
        }
      }
    }
  });
}

std::string R2cPath(const Options& options, const std::string& tb0_file) {
  if (!options.output.empty()) return options.output;
  return std::filesystem::path(tb0_file).filename().replace_extension(".r2c").string();
}

}  // namespace met_grid
