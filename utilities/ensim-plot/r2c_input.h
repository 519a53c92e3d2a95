// Reading an r2c grid file through the EnSim header library for drawing: the header,
// each attribute's units, the first frame's time stamp and the attribute grids.
#ifndef TARNVALE_ENSIM_PLOT_R2C_INPUT_H_
#define TARNVALE_ENSIM_PLOT_R2C_INPUT_H_

#include <optional>
#include <string>

#include "EF_Module.h"

namespace ensim_plot {

struct R2cInput {
  std::string path;
  EF_Module::R2CParam header;
  // The ":Frame" line before the grids, when the file is made of frames (only the first
  // frame is read).
  std::optional<EF_Module::FrameRecord> frame;
};

// Reads the r2c file at `path`: the header lines, split and lower-cased like a caller of
// the library does, go to ParseR2CParam up to ":endHeader"; an ":AttributeUnits" line,
// which no r2c parser but the rain grid's takes, gives the units of the attribute named
// last (of every attribute when it comes before the first). A header without
// ":AttributeName" lines gets one attribute named after the file's :Name. Then a ":Frame"
// line, if the data part opens with one, is read with ParseFrameLine and the grids with
// LoadAttributeData (xCount columns, yCount rows).
// Throws PlotError for a file that cannot be opened, a grid without cells, and for the
// library's InputError ("<path> line <n>: <report>" in the header).
R2cInput ReadR2cInput(const std::string& path);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_INPUT_H_
