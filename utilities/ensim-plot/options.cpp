/*
 * Turns the command line into Options, or into an exit status when the run ends there.
 * ReadCommandLine registers the options with CLI11, whose callbacks check and store each value
 * while Parse runs. A last callback then sets the summary from the flags and has CheckTogether
 * test the combinations, which can be judged only once everything has been read. Faults are thrown
 * as CLI::ValidationError.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "EF_Module.h"
#include "canvas.h"
#include "command_line.h"

namespace ensim_plot {
namespace {

// Plain text: the marker values and the limit of 12 columns are written out here, so a change to
// them in the drawing needs one here too.
constexpr const char* kDescription =
    "Draws EnSim files read with the EnSim header library. A tb0 time series gives one\n"
    "panel per column on a shared time axis: amounts in mm, cm or in as bars, other\n"
    "units (dC, m3/s, ...) as lines; missing-value markers (-99.0, -99.7, -99.8, -99.9,\n"
    "-999.0, -9999.9) leave gaps, shaded and marked in red along the time axis. More\n"
    "columns than 12 give one heat map instead, stations against time, markers grey. An\n"
    "r2c grid gives a colour map with a colour bar for each attribute: of its first frame\n"
    "when the file is made of frames, or of the frame or the sum or mean that the options\n"
    "choose. Cells at or below -99.0 have no value and are grey.\n";

// Statuses 0 and 1 have to agree with what main returns after going through the files.
constexpr const char* kFooter =
    "A sum or mean leaves out the frames in which a cell has no value: the mean is that of\n"
    "the frames left; a cell without a value in some of the frames gets no sum.\n"
    "\n"
    "Exit status: 0 when every picture was written; 1 when a FILE could not be read or\n"
    "drawn or a picture not written; 2 for a usage error.";

// A whole number that is all of `text`.
std::optional<int> ReadWhole(std::string_view text) {
  int value = 0;
  // from_chars takes no leading blank or '+', and fails on empty text and on numbers too large for
  // an int. It does take a minus sign, so the callers check the range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `value` or a usage error "<option> '<text>' <what it should be>".
template <class Value>
Value Checked(const std::optional<Value>& value, std::string_view option, const std::string& text,
              std::string_view wanted) {
  if (!value) {
    throw CLI::ValidationError(std::string(option) + " '" + text + "' " + std::string(wanted));
  }
  return *value;
}

constexpr const char* kNotADay = "is not a date (YYYY-MM-DD, YYYY-MM or YYYY; or with /)";

// Built from the limits that ReadSide tests, so that message and check cannot drift apart.
std::string SideRange() {
  return "is not a whole number from " + std::to_string(kMinSide) + " to " +
         std::to_string(kMaxSide);
}

std::optional<int> ReadSide(const std::string& text) {
  const std::optional<int> value = ReadWhole(text);
  if (!value || *value < kMinSide || *value > kMaxSide) return std::nullopt;
  return value;
}

std::optional<int> ReadFrameNumber(const std::string& text) {
  const std::optional<int> value = ReadWhole(text);
  if (!value || *value < 1) return std::nullopt;
  return value;
}

// One option that takes a value, given once or taking its last value, read by `take`.
template <class Take>
CLI::Option* AddValue(CLI::App& app, const std::string& name, Take take, const std::string& text,
                      const std::string& value_name) {
  // With TakeLast a repeated option is no error: `--width 800 --width 1000` calls `take` once,
  // with 1000. The option is returned so that a caller can add to it, as --stations does with its
  // check.
  return app.add_option_function<std::string>(name, take, text)
      ->type_name(value_name)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The checks that concern several options together, after the parse; `sum_and_mean`
// when both were given.
void CheckTogether(Options& options, bool sum_and_mean) {
  std::erase(options.columns, std::string());  // "A,,B" names two
  if (options.files.empty()) throw CLI::ValidationError("no file given");
  // `summary` can hold only one of sum and mean, so giving both is counted through `sum_and_mean`:
  // --sum --mean makes 1 + 1 = 2 and is refused, while --sum alone makes 1. None at all is
  // allowed.
  const int frame_choices = (options.frame ? 1 : 0) + (options.at ? 1 : 0) +
                            (options.summary != Summary::kNone ? 1 : 0) + (sum_and_mean ? 1 : 0);
  if (frame_choices > 1) {
    throw CLI::ValidationError("--frame, --at, --sum and --mean choose what a map shows: give one");
  }
  // Without any of the four choices --from and --to pass, as they also select the data lines of a
  // tb0 file.
  if ((options.frame || options.at) && (options.from || options.to)) {
    throw CLI::ValidationError(
        "--from and --to choose the frames of --sum or --mean; --frame and --at choose one");
  }
  // Equal days are allowed. Both ends are already whole days here: --from 2024-03 --to 2024-03
  // compares 1 March with 31 March.
  if (options.from && options.to && DayNumber(*options.to) < DayNumber(*options.from)) {
    throw CLI::ValidationError("--from is after --to");
  }
  // Without -o the folder and the ending of a FILE are dropped, so a/flow.tb0 and b/flow.r2c would
  // both become flow.png and the second would overwrite the first. Each file is compared with
  // those before it, which also catches a file given twice.
  for (std::size_t i = 0; options.output.empty() && i < options.files.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (OutputPath(options, options.files[i]) == OutputPath(options, options.files[j])) {
        throw CLI::ValidationError(
            "'" + options.files[j] + "' and '" + options.files[i] + "' would both be drawn to '" +
            OutputPath(options, options.files[i]) + "'; draw them one at a time with -o");
      }
    }
  }
  if (!options.output.empty()) {
    if (options.files.size() > 1) {
      throw CLI::ValidationError("-o names the picture of one FILE; leave it out to draw several");
    }
    // Checked here so that an unknown ending is reported before any file is read for drawing.
    if (!FormatOf(options.output)) {
      throw CLI::ValidationError("-o '" + options.output + "' ends in none of .png, .svg and .pdf");
    }
  }
}

}  // namespace

std::variant<Options, int> ReadCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  // The callbacks below hold references to these locals, which is sound because they run inside
  // Parse, before this function returns.
  bool sum = false;
  bool mean = false;
  CLI::App app(kDescription, "ensim-plot");
  command_line::UseConventions(app);
  app.footer(kFooter);

  app.add_option("FILE", options.files, "tb0 and r2c files to draw")->type_name("");
  AddValue(
      app, "-o", [&](const std::string& text) { options.output = text; },
      "the picture of the one FILE; its ending chooses the\n"
      "format: .png, .svg or .pdf (default: FILE's name with\n"
      ".png, in the current folder)",
      "OUT");
  // Values are collected in a list, and the comma splits each one further: `--columns A,B C` gives
  // A, B and C.
  app.add_option("--columns", options.columns,
                 "draw only these tb0 columns or r2c attributes, by\n"
                 "name or number (from 1); names end at the next\n"
                 "option, and commas may separate them (--columns A,B)")
      ->type_name("NAME")
      ->delimiter(',');
  AddValue(
      app, "--from",
      [&](const std::string& text) {
        // A year or month alone stands for its first day here and for its last in --to, so that
        // the two together span whole periods: --from 2023 --to 2024-02 runs from 2023-01-01 to
        // 2024-02-29.
        options.from = Checked(ReadDay(text, Edge::kFirst), "--from", text, kNotADay);
      },
      "draw tb0 data lines, or sum r2c frames, from this day\n"
      "on: YYYY-MM-DD, or YYYY-MM or YYYY for the first day\n"
      "of that month or year",
      "DATE");
  AddValue(
      app, "--to",
      [&](const std::string& text) {
        options.to = Checked(ReadDay(text, Edge::kLast), "--to", text, kNotADay);
      },
      "up to the end of this day; YYYY-MM or YYYY for the\n"
      "last day of that month or year",
      "DATE");
  AddValue(
      app, "--frame",
      [&](const std::string& text) {
        options.frame = Checked(ReadFrameNumber(text), "--frame", text,
                                "is not a frame number (a whole number from 1)");
      },
      "draw the Nth frame of an r2c file of frames (from 1)", "N");
  AddValue(
      app, "--at",
      [&](const std::string& text) {
        // A value with a time contains a blank unless 'T' is used, so it has to reach the program
        // as one argument, hence the quotes in the help.
        options.at = Checked(ReadInstant(text), "--at", text,
                             "is not a day or a time (YYYY-MM-DD or 'YYYY-MM-DD HH:MM'; or "
                             "with /)");
      },
      "draw the frame at this time, or the first frame of\n"
      "this day: YYYY-MM-DD or 'YYYY-MM-DD HH:MM'",
      "DATE");
  app.add_flag("--sum", sum,
               "draw the sum over the frames of an r2c file, or over\n"
               "those from --from to --to");
  app.add_flag("--mean", mean, "draw the mean, likewise");
  AddValue(
      app, "--stations",
      [&](const std::string& text) {
        // The ExistingFile check attached below runs before this callback, so a path that does not
        // exist is reported as such and never gets here. The check's description is emptied to
        // keep it out of the help text.
        if (!EF_Module::IsFileTypeTB0(text)) {
          throw CLI::ValidationError("--stations '" + text + "' is not a tb0 file");
        }
        options.stations = text;
      },
      "mark the columns of this tb0 file on r2c maps, at\n"
      "their :ColumnLocationX and :ColumnLocationY",
      "FILE")
      ->check(CLI::Validator(CLI::ExistingFile).description(""));
  AddValue(
      app, "--width",
      [&](const std::string& text) {
        // `width` and `height` stay unset unless given, which leaves the defaults to the drawing.
        options.width = Checked(ReadSide(text), "--width", text, SideRange());
      },
      "picture width (default 1200 for tb0; for r2c what the\n"
      "maps need in the grid's shape, or the height gives)",
      "PX");
  AddValue(
      app, "--height",
      [&](const std::string& text) {
        options.height = Checked(ReadSide(text), "--height", text, SideRange());
      },
      "picture height (default by the number of panels, 800\n"
      "for a heat map; for r2c what the maps need)",
      "PX");
  // Runs after the options' own callbacks, when both flags are final. With both given `summary`
  // becomes kSum, and the extra argument lets CheckTogether refuse the pair.
  app.callback([&] {
    options.summary = sum ? Summary::kSum : mean ? Summary::kMean : Summary::kNone;
    CheckTogether(options, sum && mean);
  });

  // A status means that there is nothing to draw, and main returns it as it is; `options` may then
  // be only partly filled and is dropped.
  if (const std::optional<int> status = command_line::Parse(app, arguments)) return *status;
  return options;
}

}  // namespace ensim_plot
