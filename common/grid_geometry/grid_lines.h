// What a model's grid needs of its r2c header beyond what the library's reader takes: the
// numbers of the grid's lines written whole (the reader reads "-80,5" as -80, a list of
// two values), and both origin lines (the reader leaves a missing origin at 0, and a
// misspelt ":xOrgin" is just a line no parser takes). One rule for every tool that reads a
// grid: met-grid's grid and elevation files, met-sta-list's grid, ensim-plot's r2c maps.
#ifndef TARNVALE_GRID_GEOMETRY_GRID_LINES_H_
#define TARNVALE_GRID_GEOMETRY_GRID_LINES_H_

#include <string>
#include <vector>

#include "EF_Module.h"

namespace grid_geometry {

// Throws GeometryError naming `path` and the line for a value of :xOrigin, :yOrigin,
// :xDelta or :yDelta among the keyword lines the library took (`taken`) that is not one
// number whole, "<path> line <n>: :xOrigin \"-80,5\" is not a number (a decimal comma:
// write -80.5)", and for one of :xCount or :yCount that is not a whole number.
void CheckGridNumbers(const std::string& path, const std::vector<EF_Module::HeaderLine>& taken);

// Throws GeometryError "<path>: no :xOrigin line: the grid needs :xOrigin and :yOrigin; no
// reader of an r2c header takes line 7 \":xOrgin 640000.0\"" for a header without an
// :xOrigin or :yOrigin line among those taken, naming the header lines that no parser took
// (`notes`; but :AttributeUnits, which some readers take).
void CheckGridOrigin(const std::string& path, const std::vector<EF_Module::HeaderLine>& taken,
                     const EF_Module::HeaderNotes& notes);

// Both checks, the numbers first.
void CheckGridLines(const std::string& path, const std::vector<EF_Module::HeaderLine>& taken,
                    const EF_Module::HeaderNotes& notes);

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_GRID_LINES_H_
