#include "options.h"

#include <string_view>

namespace ensim_info {

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  for (const std::string& argument : arguments) {
    if (options_ended || argument.size() < 2 || argument.front() != '-') {
      options.files.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--event") {
      options.event = true;
    } else if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else {
      options.action = Options::Action::kUsageError;
      options.usage_error = "unknown option '" + argument + "'";
      return options;
    }
  }
  if (help) {
    options.action = Options::Action::kHelp;
  } else if (version) {
    options.action = Options::Action::kVersion;
  } else if (options.files.empty()) {
    options.action = Options::Action::kUsageError;
    options.usage_error = "no file given";
  }
  return options;
}

const char* UsageText() {
  return "Usage: ensim-info [--json] [--event] FILE...\n"
         "\n"
         "Reads each FILE with the EnSim header library and reports what its header holds:\n"
         "the header fields, the columns of a tb0 time series, the attributes of an r2c grid\n"
         "(grid size, minimum, maximum, mean), the number of data lines, and every header\n"
         "line that no parser recognised or that a parser rejected, with its line number.\n"
         "The kind of a file comes from its name: ending in tb0, in r2c, or in .evt for an\n"
         "event file.\n"
         "\n"
         "Options:\n"
         "  --json     write the report as JSON: an array with one object per FILE\n"
         "  --event    read every FILE as an event file, whatever its name\n"
         "  --help     print this help and exit\n"
         "  --version  print the version and exit\n"
         "\n"
         "Exit status: 0 when every FILE was read in full; 1 when a FILE could not be opened\n"
         "or read (a fatal input error, grids that were not loaded); 2 for a usage error.\n";
}

std::string VersionText() {
  return std::string("ensim-info ") + ENSIM_INFO_VERSION;
}

}  // namespace ensim_info
