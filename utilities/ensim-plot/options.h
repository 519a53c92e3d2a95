// The command line of ensim-plot: the files to draw, where the pictures go, which
// columns, period, frames and picture size to draw, and the stations to mark. The options
// are declared once, with their checks, on CLI11 through the toolchain's conventions
// (common/command_line.h).
#ifndef TARNVALE_ENSIM_PLOT_OPTIONS_H_
#define TARNVALE_ENSIM_PLOT_OPTIONS_H_

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dates.h"

namespace ensim_plot {

// What the maps of a grid file of frames show over the frames: one of them, or their
// sum or mean.
enum class Summary { kNone, kSum, kMean };

struct Options {
  std::vector<std::string> files;
  std::string output;                // -o: the picture of the one FILE; empty: per FILE
  std::vector<std::string> columns;  // --columns: names or numbers (from 1); empty: all
  std::optional<Day> from;           // --from: the first day drawn or summed
  std::optional<Day> to;             // --to: the last day drawn or summed, in full
  std::optional<int> width;          // --width in pixels (points for SVG and PDF)
  std::optional<int> height;         // --height
  std::optional<int> frame;          // --frame: the frame drawn, counted from 1
  std::optional<Instant> at;         // --at: the frame drawn, by its time
  Summary summary = Summary::kNone;  // --sum, --mean
  std::string stations;              // --stations: a tb0 whose columns are marked on maps
};

// The smallest and largest picture side that --width and --height accept.
inline constexpr int kMinSide = 200;
inline constexpr int kMaxSide = 20000;

// Reads the command line `arguments` (the words after the program's name). Returns the options to
// draw with, or the status to end with once the help or the version (0) or a usage error (2) has
// been printed. Usage errors besides CLI11's own (an unknown option, an option without its value,
// options that exclude each other: --frame, --at, --sum and --mean, and --frame or --at with --from
// or --to): no FILE, a DATE that is not a calendar day, month or year, --from after --to, a size
// outside kMinSide to kMaxSide, a frame number below 1, an --at that is no day or moment, a
// --stations file that does not exist or whose name does not end in tb0, -o with several FILEs, -o
// that ends in none of .png, .svg and .pdf, two FILEs whose pictures would have the same name. An
// option given twice takes its last value; --columns adds up.
std::variant<Options, int> ReadCommandLine(const std::vector<std::string>& arguments);

// The option given that chooses what the maps of a file of frames show: "--frame",
// "--at", "--sum" or "--mean" (the first of them, in this order), or "" for none.
std::string FrameChoice(const Options& options);

// Where the picture of `file` goes: `options.output` when given, else the file's name
// without its folder and extension, with ".png", in the current folder.
std::string OutputPath(const Options& options, const std::string& file);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_OPTIONS_H_
