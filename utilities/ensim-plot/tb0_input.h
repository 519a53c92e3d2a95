// Reading a tb0 file through the EnSim header library for drawing: the header, the column
// metadata, the start of the series and the values of every data line.
#ifndef TARNVALE_ENSIM_PLOT_TB0_INPUT_H_
#define TARNVALE_ENSIM_PLOT_TB0_INPUT_H_

#include <string>

#include "EF_Module.h"

namespace ensim_plot {

struct Tb0Input {
  std::string path;
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  EF_Module::TB0Series series;
};

// Reads the tb0 file at `path` the way the library's callers do: blank lines and "#"
// comments skipped, each header line split with SplitLine and its keyword lower-cased;
// the lines between ":ColumnMetaData" and ":EndColumnMetaData" go to
// ParseTB0ColumnMetaData, the others to ParseTB0Param and, when it does not know them,
// to ParseTB0SeriesStart. The header ends at ":endHeader" or before the first line that
// is not a keyword line; the data part from there is read with ReadTB0Data.
// Throws PlotError for a file that cannot be opened and for the library's InputError,
// then "<path> line <n>: <report>".
Tb0Input ReadTb0Input(const std::string& path);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TB0_INPUT_H_
