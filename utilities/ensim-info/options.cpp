/*
 * Declares the options and the file list on a CLI11 app bound directly to the fields of Options,
 * then leaves the parsing and the resulting status to the shared command_line helpers.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include "command_line.h"

namespace ensim_info {
namespace {

constexpr const char* kDescription =
    "Reads each FILE with the EnSim header library and reports what its header holds:\n"
    "the header fields, the columns of a tb0 time series, the attributes of an r2c grid\n"
    "(grid size, minimum, maximum, mean), the number of data lines, and every header\n"
    "line that no parser recognised or that a parser rejected, with its line number.\n"
    "The kind of a file comes from its name: ending in tb0, in r2c, or in .evt for an\n"
    "event file.";

constexpr const char* kExitStatus =
    "Exit status: 0 when every FILE was read in full; 1 when a FILE could not be opened\n"
    "or read (a fatal input error, grids that were not loaded); 2 for a usage error.";

}  // namespace

std::optional<int> ParseOptions(const std::vector<std::string>& arguments, Options& options) {
  CLI::App app(kDescription, "ensim-info");
  command_line::UseConventions(app);
  // The app keeps a reference to the field and writes it during Parse, so everything must be
  // declared before that call.
  app.add_flag("--json", options.json,
               "write the report as JSON: an array with one object per FILE");
  app.add_flag("--event", options.event, "read every FILE as an event file, whatever its name");
  // required() makes a command line without files a usage error; the empty type name keeps CLI11's
  // own type label out of the help.
  app.add_option("FILE", options.files, "a tb0, r2c or event file to read")
      ->required()
      ->type_name("");
  app.footer(kExitStatus);
  return command_line::Parse(app, arguments);
}

}  // namespace ensim_info
