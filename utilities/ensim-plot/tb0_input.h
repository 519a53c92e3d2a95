// Reading a tb0 file through the EnSim header library for drawing: the header, the column
// metadata, the start of the series and the values of every data line.
#ifndef TARNVALE_ENSIM_PLOT_TB0_INPUT_H_
#define TARNVALE_ENSIM_PLOT_TB0_INPUT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "EF_Module.h"

namespace ensim_plot {

struct Tb0Input {
  std::string path;
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  EF_Module::TB0Series series;  // values and times empty when only the header was read
};

// How much of a tb0 file to read: the header alone (the stations marked on a map), or
// the header and the data part.
enum class Tb0Part { kHeader, kAll };

// Reads the tb0 file at `path`: its header with the library's ReadTB0Header and, with
// Tb0Part::kAll, the data part from where the header ends with ReadTB0Data.
// Throws PlotError for a file that cannot be opened, for the library's InputError, then
// "<path> line <n>: <report>", and for what the library printed while it read the header
// (RefuseLibraryMessages: a header that names another file type, ...).
Tb0Input ReadTb0Input(const std::string& path, Tb0Part part = Tb0Part::kAll);

// Entry `column` (from 0) of a column array of the metadata (colName, colLocX, ...), or
// null when the header's line for it gave fewer entries, or there was none.
template <class Element>
const Element* ColumnEntry(const std::vector<Element>& array, std::size_t column) {
  return column < array.size() ? &array[column] : nullptr;
}

// Whether `latitude` is one the converter writes for a column without a position: a
// station without a climate file of the year (-89.9), or one whose file it refused
// (-89.0).
bool IsNoPositionLatitude(float latitude);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TB0_INPUT_H_
