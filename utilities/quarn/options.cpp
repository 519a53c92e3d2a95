#include "options.h"

#include <string_view>

#include "text_format/numbers.h"

namespace quarn {
namespace {

struct ValueOption {
  std::string_view long_name;   // "--directory"
  std::string_view short_name;  // "-C", or empty
  std::optional<std::string> Options::*target;
};
constexpr ValueOption kValueOptions[] = {
    {"--directory", "-C", &Options::directory},
    {"--inventory", "", &Options::inventory},
};

struct FlagOption {
  std::string_view long_name;
  std::string_view short_name;
  bool Options::*target;
};
constexpr FlagOption kFlagOptions[] = {
    {"--no-trace", "", &Options::no_trace},
    {"--quiet", "-q", &Options::quiet},
    {"--strict", "", &Options::strict},
};

Options UsageError(std::string what) {
  Options options;
  options.action = Options::Action::kUsageError;
  options.usage_error = std::move(what);
  return options;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::vector<std::string_view> years;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument.front() != '-') {
      years.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      help = true;
      continue;
    }
    if (argument == "--version") {
      version = true;
      continue;
    }
    bool known = false;
    for (const FlagOption& flag : kFlagOptions) {
      if (argument == flag.long_name || argument == flag.short_name) {
        options.*flag.target = true;
        known = true;
      }
    }
    for (const ValueOption& option : kValueOptions) {
      std::optional<std::string_view> value;
      if (argument == option.long_name || argument == option.short_name) {
        if (i + 1 == arguments.size()) {
          return UsageError("option '" + std::string(argument) + "' needs a value");
        }
        value = arguments[++i];
      } else if (argument.starts_with(option.long_name) &&
                 argument.substr(option.long_name.size()).starts_with('=')) {
        value = argument.substr(option.long_name.size() + 1);
      } else if (!option.short_name.empty() && argument.starts_with(option.short_name)) {
        value = argument.substr(option.short_name.size());
      }
      if (value) {
        if (value->empty()) {
          return UsageError("option '" + std::string(option.long_name) + "' needs a value");
        }
        options.*option.target = std::string(*value);
        known = true;
      }
    }
    if (!known) return UsageError("unknown option '" + std::string(argument) + "'");
  }
  if (help || version) {
    options.action = help ? Options::Action::kHelp : Options::Action::kVersion;
    return options;
  }
  if (years.size() > 2) {
    return UsageError("unexpected argument '" + std::string(years[2]) +
                      "': give at most a first and a last year");
  }
  for (std::size_t y = 0; y < years.size(); ++y) {
    std::int32_t year = 0;
    if (!text_format::ParseInteger(years[y], year)) {
      return UsageError(std::string(y == 0 ? "the first year" : "the last year") + " '" +
                        std::string(years[y]) + "' is not a whole number");
    }
    (y == 0 ? options.first_year : options.last_year) = year;
  }
  if (options.first_year && !options.last_year) options.last_year = options.first_year;
  return options;
}

const char* UsageText() {
  return "Usage: quarn [OPTIONS] [FIRST_YEAR [LAST_YEAR]]\n"
         "\n"
         "Converts daily climate-station files into the yearly tb0 files of the TARNVALE\n"
         "model. Run it in the folder that holds met_sta_list.txt and the climate files\n"
         "sta_<station>_<year>.csv (or en_climate_daily_<PP>_<ClimateID>_<year>_P1D.csv as\n"
         "the archive names its downloads, with a station inventory). For every year from\n"
         "FIRST_YEAR to LAST_YEAR (both from 1800 to 2200; LAST_YEAR defaults to FIRST_YEAR)\n"
         "it writes ../YYYY0101_rag.tb0 (daily precipitation), ../../tempg/YYYY0101_tag.tb0\n"
         "(4-hourly temperature), YYYY_met_stations.xyz, and the run logs. Without years it\n"
         "asks for them.\n"
         "\n"
         "Options:\n"
         "  -C, --directory DIR  run in DIR instead of the current folder\n"
         "  --inventory FILE     read station names, positions, elevations and Climate IDs\n"
         "                       from the archive's station inventory FILE (default:\n"
         "                       'Station Inventory EN.csv' when it is in the folder)\n"
         "  --no-trace           write neither math_output.txt nor temp.txt (existing ones\n"
         "                       are left alone): the production run\n"
         "  -q, --quiet          print only warnings and one summary line per year\n"
         "  --strict             exit with status 3 when the problems log is not empty\n"
         "  -h, --help           print this help and exit\n"
         "  --version            print the version and exit\n"
         "\n"
         "Exit status: 0 after a run; 1 when the run stopped (the reason is on standard\n"
         "error) or a year is outside 1800 to 2200; 2 for a usage error; 3 with --strict\n"
         "when the run wrote problems to 'Quarn_problems reading.txt'.\n";
}

}  // namespace quarn
