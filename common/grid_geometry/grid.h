// The grid of a model, as met-grid fills it and met-sta-list chooses stations by it: its
// cells, where their centres lie, and the coordinate system they are given in. (x_origin, y_origin)
// is the lower-left corner; cell (i, j), counted from 0 west to east and south to north, has its
// centre at x_origin + (i + 0.5) x_delta, y_origin + (j + 0.5) y_delta. Cell numbers run row by row
// from the south: cell = j x x_count + i, the order of an r2c frame's values.
#ifndef TARNVALE_GRID_GEOMETRY_GRID_H_
#define TARNVALE_GRID_GEOMETRY_GRID_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "EF_Module.h"

namespace grid_geometry {

class UtmZone;

// The most cells a grid may have: as many as the library loads for one grid, so that
// what met-grid writes can be read back.
inline constexpr std::int64_t kMaxCells = EF_Module::kMostGridValues;

enum class Projection {
  kLatLong,  // x longitude, y latitude, in degrees
  kUtm,      // x easting, y northing, in metres, in one zone of the northern hemisphere
};

struct Grid {
  Projection projection = Projection::kLatLong;
  std::int32_t zone = 0;            // UTM only: 1 to 60
  std::string ellipsoid = "WGS84";  // as the grid's file names it
  double x_origin = 0.0;
  double y_origin = 0.0;
  double x_delta = 0.0;
  double y_delta = 0.0;
  std::int32_t x_count = 0;
  std::int32_t y_count = 0;
  // UTM: the zone's projection, set up once (WithProjection) and shared by the grid's
  // copies; empty for LATLONG and for a grid not yet set up.
  std::shared_ptr<const UtmZone> utm;

  std::size_t Cells() const {
    return static_cast<std::size_t>(x_count) * static_cast<std::size_t>(y_count);
  }
  double CentreX(std::int32_t i) const { return x_origin + (i + 0.5) * x_delta; }
  double CentreY(std::int32_t j) const { return y_origin + (j + 0.5) * y_delta; }
};

// What is wrong with the geometry of `grid`, in words, or an empty text when it is sound:
// a count or delta that is not positive, an origin that is not a number, more than
// kMaxCells cells, a LATLONG grid whose cell centres reach beyond the poles.
std::string GeometryFault(const Grid& grid);

// `grid` with the projection into its UTM zone set up through PROJ, unless it is LATLONG
// or has it already. Throws GeometryError, with PROJ's reason, when PROJ cannot.
Grid WithProjection(Grid grid);

// The projection into the zone of the UTM grid `grid`, set up by WithProjection. Throws
// GeometryError for a grid without it.
const UtmZone& ZoneOf(const Grid& grid);

// The grid's name of its projection, as an r2c header writes it: "LATLONG" or "UTM".
const char* ProjectionName(Projection projection);

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_GRID_H_
