#include "options.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "EF_ParseUtilities.h"
#include "canvas.h"

namespace ensim_plot {
namespace {

// The day number of `day` (its Julian Day Number).
std::int32_t DayNumber(const Day& day) {
  return EF_ParseUtilities::JDate(day.year, day.month, day.day);
}

// Reads a whole decimal number of `digits` digits (no sign) from the start of `text` and
// advances past it.
bool TakeNumber(std::string_view& text, std::size_t digits, int& value) {
  if (text.size() < digits || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
  if (error != std::errc() || end != text.data() + digits) return false;
  text.remove_prefix(digits);
  return true;
}

// The day after `day`'s month ends: the first of the next month.
std::int32_t DayNumberOfNextMonth(const Day& day) {
  return day.month == 12 ? EF_ParseUtilities::JDate(day.year + 1, 1, 1)
                         : EF_ParseUtilities::JDate(day.year, day.month + 1, 1);
}

// Which day of a year or month that a DATE names by itself.
enum class Edge { kFirst, kLast };

// YYYY-MM-DD, YYYY-MM or YYYY (or with '/' between them), a day of the calendar: one that
// its day number gives back (a 13th month or a 30 February names another day). A year
// or a month alone names its first or last day, by `edge`.
std::optional<Day> ReadDay(std::string_view text, Edge edge) {
  Day day;
  if (!TakeNumber(text, 4, day.year)) return std::nullopt;
  if (text.empty()) {
    day.month = edge == Edge::kFirst ? 1 : 12;
    day.day = edge == Edge::kFirst ? 1 : 31;
    return day;
  }
  const char separator = text.front();
  if (separator != '-' && separator != '/') return std::nullopt;
  text.remove_prefix(1);
  if (!TakeNumber(text, 2, day.month) || day.month < 1 || day.month > 12) return std::nullopt;
  if (text.empty()) {
    day.day = 1;
    if (edge == Edge::kLast) {
      Day last;
      EF_ParseUtilities::GDate(DayNumberOfNextMonth(day) - 1, last.year, last.month, last.day);
      return last;
    }
    return day;
  }
  if (text.front() != separator) return std::nullopt;
  text.remove_prefix(1);
  if (!TakeNumber(text, 2, day.day) || !text.empty()) return std::nullopt;
  Day calendar;
  EF_ParseUtilities::GDate(DayNumber(day), calendar.year, calendar.month, calendar.day);
  if (calendar.year != day.year || calendar.month != day.month || calendar.day != day.day) {
    return std::nullopt;
  }
  return day;
}

std::optional<int> ReadSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < kMinSide || value > kMaxSide) return std::nullopt;
  return value;
}

Options UsageError(std::string text) {
  Options options;
  options.action = Options::Action::kUsageError;
  options.usage_error = std::move(text);
  return options;
}

// Adds the names of one --columns argument, which may hold several separated by commas.
void AddColumns(std::string_view argument, std::vector<std::string>& columns) {
  while (!argument.empty()) {
    const std::size_t comma = argument.find(',');
    const std::string_view name = argument.substr(0, comma);
    if (!name.empty()) columns.emplace_back(name);
    if (comma == std::string_view::npos) break;
    argument.remove_prefix(comma + 1);
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  bool in_columns = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool is_option = !options_ended && argument.size() >= 2 && argument.front() == '-';
    if (!is_option) {
      if (in_columns) {
        AddColumns(argument, options.columns);
      } else {
        options.files.push_back(argument);
      }
      continue;
    }
    in_columns = false;
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--help") {
      help = true;
      continue;
    }
    if (argument == "--version") {
      version = true;
      continue;
    }
    if (argument == "--columns") {
      in_columns = true;
      continue;
    }
    const bool takes_value = argument == "-o" || argument == "--from" || argument == "--to" ||
                             argument == "--width" || argument == "--height";
    if (!takes_value) return UsageError("unknown option '" + argument + "'");
    if (i + 1 >= arguments.size()) return UsageError("option '" + argument + "' needs a value");
    const std::string& value = arguments[++i];
    if (argument == "-o") {
      options.output = value;
    } else if (argument == "--from" || argument == "--to") {
      const std::optional<Day> day =
          ReadDay(value, argument == "--from" ? Edge::kFirst : Edge::kLast);
      if (!day) {
        return UsageError(argument + " '" + value +
                          "' is not a date (YYYY-MM-DD, YYYY-MM or YYYY; or with /)");
      }
      (argument == "--from" ? options.from : options.to) = day;
    } else {
      const std::optional<int> side = ReadSide(value);
      if (!side) {
        return UsageError(argument + " '" + value + "' is not a whole number from " +
                          std::to_string(kMinSide) + " to " + std::to_string(kMaxSide));
      }
      (argument == "--width" ? options.width : options.height) = side;
    }
  }
  if (help) {
    options.action = Options::Action::kHelp;
    return options;
  }
  if (version) {
    options.action = Options::Action::kVersion;
    return options;
  }
  if (options.files.empty()) return UsageError("no file given");
  if (options.from && options.to && DayNumber(*options.to) < DayNumber(*options.from)) {
    return UsageError("--from is after --to");
  }
  for (std::size_t i = 0; options.output.empty() && i < options.files.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (OutputPath(options, options.files[i]) == OutputPath(options, options.files[j])) {
        return UsageError("'" + options.files[j] + "' and '" + options.files[i] +
                          "' would both be drawn to '" + OutputPath(options, options.files[i]) +
                          "'; draw them one at a time with -o");
      }
    }
  }
  if (!options.output.empty()) {
    if (options.files.size() > 1) {
      return UsageError("-o names the picture of one FILE; leave it out to draw several");
    }
    if (!FormatOf(options.output)) {
      return UsageError("-o '" + options.output + "' ends in none of .png, .svg and .pdf");
    }
  }
  return options;
}

std::string OutputPath(const Options& options, const std::string& file) {
  if (!options.output.empty()) return options.output;
  return std::filesystem::path(file).filename().replace_extension(".png").string();
}

const char* UsageText() {
  return "Usage: ensim-plot FILE... [-o OUT] [--columns NAME...] [--from DATE] [--to DATE]\n"
         "                  [--width PX] [--height PX]\n"
         "\n"
         "Draws EnSim files read with the EnSim header library. A tb0 time series gives one\n"
         "panel per column on a shared time axis: amounts in mm, cm or in as bars, other\n"
         "units (dC, m3/s, ...) as lines; missing-value markers (-99.0, -99.7, -99.8, -99.9,\n"
         "-999.0, -9999.9) leave gaps, shaded and marked in red along the time axis. An r2c\n"
         "grid gives a colour map with a colour bar for each attribute (the first frame of a\n"
         "file of frames).\n"
         "\n"
         "Options:\n"
         "  -o OUT              the picture of the one FILE; its ending chooses the format:\n"
         "                      .png, .svg or .pdf (default: FILE's name with .png, in the\n"
         "                      current folder)\n"
         "  --columns NAME...   draw only these tb0 columns or r2c attributes, by name or\n"
         "                      number (from 1); names end at the next option, and commas\n"
         "                      may separate them (--columns A,B)\n"
         "  --from DATE         draw tb0 data lines from this day on: YYYY-MM-DD, or YYYY-MM\n"
         "                      or YYYY for the first day of that month or year\n"
         "  --to DATE           draw tb0 data lines up to the end of this day; YYYY-MM or\n"
         "                      YYYY for the last day of that month or year\n"
         "  --width PX          picture width (default 1200 for tb0, by the number of\n"
         "                      maps for r2c)\n"
         "  --height PX         picture height (default by the number of panels or maps)\n"
         "  --help              print this help and exit\n"
         "  --version           print the version and exit\n"
         "\n"
         "Exit status: 0 when every picture was written; 1 when a FILE could not be read or\n"
         "drawn or a picture not written; 2 for a usage error.\n";
}

std::string VersionText() {
  return std::string("ensim-plot ") + ENSIM_PLOT_VERSION;
}

}  // namespace ensim_plot
