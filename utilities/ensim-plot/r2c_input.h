// Reading an r2c grid file through the EnSim header library for drawing: the header,
// each attribute's units, and the grids the maps show: the file's one grid per
// attribute, one of its frames, or the sum or mean over its frames.
#ifndef TARNVALE_ENSIM_PLOT_R2C_INPUT_H_
#define TARNVALE_ENSIM_PLOT_R2C_INPUT_H_

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "missing_values.h"
#include "options.h"

namespace ensim_plot {

// Whether a grid cell has a value: finite and above the highest missing-value marker
// (missing_values.h; -999.0, the gridding's cell without a station, lies below it too).
// Cells without one are drawn grey and left out of sums and means.
inline bool HasGridValue(float value) {
  return std::isfinite(value) && value > missing_values::kHighestMarker;
}
// What a sum or mean gives a cell that it has no value for.
inline constexpr float kNoGridValue = -999.0f;

struct R2cInput {
  std::string path;
  // The header; attList[i].val holds the values the map of attribute i shows.
  EF_Module::R2CParam header;
  // What the grids are, for the colour bars: "frame 12, 2016/01/12 00:00", "sum of 366
  // frames"; empty for a file without frames.
  std::string shows;
  // Which frames, for the subtitle: "frames 1 to 366, 2016/01/01 00:00 to 2016/12/31
  // 00:00" for a sum or mean; empty otherwise.
  std::string span;
  // For a sum or mean, per attribute: the cells with a value in some of the frames but
  // not in all (no sum; the mean of the frames that have one). Empty otherwise.
  std::vector<std::size_t> incomplete;
  Summary summary = Summary::kNone;  // of a sum or mean
  int first_year = 0;                // of the frames shown; 0 for a file without frames
  int last_year = 0;
};

// Reads the r2c file at `path`: its header with the library's ReadR2CHeader (what the
// library prints while reading it is refused as RefuseLibraryMessages says); an
// ":AttributeUnits" line, which no r2c parser but the rain grid's takes,
// gives the units of the attribute named last (of every attribute when it comes before
// the first). A header without ":AttributeName" lines gets one attribute named after the
// file's :Name. Then the grids (EF_Module::R2CFrameReader): a file without frames gives its grids;
// a file of frames gives the frame options.frame (counted from 1), the first frame at the moment or
// on the day options.at, the sum or mean (options.summary) of the frames from options.from to the
// end of options.to (of all without them), or else its first frame. Throws PlotError for a file
// that cannot be opened, a grid without cells, a grid line's value that is not one number
// (grid_geometry::CheckGridNumbers), the library's InputError ("<path> line <n>: <report>" in the
// header), the faults the frame reader reports, a frame option for a file without frames, --from or
// --to without --sum or --mean, and a frame, moment or period that no frame of the file matches;
// and, once the grids are read, for a header without its :xOrigin or :yOrigin line
// (CheckGridOrigin).
R2cInput ReadR2cInput(const std::string& path, const Options& options = Options());

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_INPUT_H_
