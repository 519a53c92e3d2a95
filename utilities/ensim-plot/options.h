// The command line of ensim-plot: the files to draw, where the pictures go, and which
// columns, period and picture size to draw.
#ifndef TARNVALE_ENSIM_PLOT_OPTIONS_H_
#define TARNVALE_ENSIM_PLOT_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

namespace ensim_plot {

// A calendar day of --from or --to, checked against the calendar; a year or month given
// alone is its first day for --from and its last for --to.
struct Day {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct Options {
  enum class Action { kPlot, kHelp, kVersion, kUsageError };
  Action action = Action::kPlot;
  std::vector<std::string> files;
  std::string output;                // -o: the picture of the one FILE; empty: per FILE
  std::vector<std::string> columns;  // --columns: names or numbers (from 1); empty: all
  std::optional<Day> from;           // --from: the first day drawn
  std::optional<Day> to;             // --to: the last day drawn, in full
  std::optional<int> width;          // --width in pixels (points for SVG and PDF)
  std::optional<int> height;         // --height
  std::string usage_error;           // kUsageError: what was wrong, one line
};

// The smallest and largest picture side that --width and --height accept.
inline constexpr int kMinSide = 200;
inline constexpr int kMaxSide = 20000;

// Reads the arguments after the program name. Options may stand anywhere; "--" ends
// them. --columns takes the arguments after it up to the next option, each a name or
// several separated by commas. --help and --version win over everything but an unknown
// option. Usage errors: no FILE, an unknown option, an option without its value, a DATE
// that is not a calendar day, month or year (YYYY-MM-DD, YYYY-MM or YYYY, or with '/'
// between them), --from after --to, a size
// outside kMinSide to kMaxSide, -o with several FILEs, -o that ends in none of .png, .svg
// and .pdf, two FILEs whose pictures would have the same name.
Options ParseOptions(const std::vector<std::string>& arguments);

// Where the picture of `file` goes: `options.output` when given, else the file's name
// without its folder and extension, with ".png", in the current folder.
std::string OutputPath(const Options& options, const std::string& file);

// "Usage: ensim-plot ..." and the description of the options, ending in a newline.
const char* UsageText();

// "ensim-plot <version>", without a line end.
std::string VersionText();

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_OPTIONS_H_
