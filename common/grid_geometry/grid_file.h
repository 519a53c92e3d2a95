// A model's grid from an r2c file (met-grid's --grid, met-sta-list's --grid): the geometry
// and coordinate system of the file's header (the watershed file, say), read with the
// library's ReadR2CHeader and checked.
#ifndef TARNVALE_GRID_GEOMETRY_GRID_FILE_H_
#define TARNVALE_GRID_GEOMETRY_GRID_FILE_H_

#include <ostream>
#include <string>
#include <string_view>

#include "grid_geometry/grid.h"

namespace grid_geometry {

// Reads the header of the r2c file `path`. Counts, deltas and origin come from :xCount,
// :yCount, :xDelta, :yDelta, :xOrigin and :yOrigin (each required), the
// projection from :Projection: LATLONG, or UTM with its :Zone (1 to 60) and an
// :Ellipsoid of WGS84, GRS80 or NAD83, all taken as WGS84 (none given: WGS84, with a note
// on `notes`). `program`, the reading program's name, starts each note and is named in the
// texts of what it does not take.
// A UTM grid comes with its zone's projection set up (WithProjection).
// Throws GeometryError naming the file (and the line, where one is at fault) for a file that
// cannot be opened or is not an r2c file, a value the library cannot read, a missing
// count or delta, a grid line's value that is not one number (CheckGridNumbers), a
// missing origin (CheckGridOrigin, after the projection's faults), a geometry that
// GeometryFault refuses, a UTM grid without its zone or
// with another ellipsoid, any other projection, and a zone PROJ cannot set up.
Grid ReadGridFile(const std::string& path, std::string_view program, std::ostream& notes);

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_GRID_FILE_H_
