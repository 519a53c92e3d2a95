/*
 * Checks a grid's numbers, and attaches and hands out the projection of its UTM zone.
 * WithProjection has to come before ZoneOf, which throws for a grid without one. Copies of a grid
 * share the projection through its shared_ptr.
 */
#include "grid_geometry/grid.h"

#include <cmath>
#include <utility>

#include "grid_geometry/geometry_error.h"
#include "grid_geometry/utm_zone.h"

namespace grid_geometry {
namespace {

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

// The counts are checked first because later checks multiply them and take the centre of the last
// row.
std::string GeometryFault(const Grid& grid) {
  if (grid.x_count <= 0 || grid.y_count <= 0) {
    return "a grid of " + std::to_string(grid.x_count) + " x " + std::to_string(grid.y_count) +
           " cells: counts must be positive";
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(grid.x_delta > 0.0) || !(grid.y_delta > 0.0) || !std::isfinite(grid.x_delta) ||
      !std::isfinite(grid.y_delta)) {
    return "cells of " + Number(grid.x_delta) + " x " + Number(grid.y_delta) +
           ": deltas must be positive";
  }
  if (!std::isfinite(grid.x_origin) || !std::isfinite(grid.y_origin)) {
    return "the origin is not a number";
  }
  // Widened before multiplying: 65536 x 65536 would overflow 32 bits.
  if (static_cast<std::int64_t>(grid.x_count) * grid.y_count > kMaxCells) {
    return "a grid of " + std::to_string(grid.x_count) + " x " + std::to_string(grid.y_count) +
           " cells is more than 268,435,456 cells";
  }
  if (grid.projection == Projection::kLatLong) {
    // Centres count, not edges: an origin at -90.5 with a delta of 1 puts the first centre at -90,
    // which passes.
    const double south = grid.CentreY(0);
    const double north = grid.CentreY(grid.y_count - 1);
    if (south < -90.0 || north > 90.0) {
      return "cell centres from latitude " + Number(south) + " to " + Number(north) +
             " reach beyond the poles";
    }
  }
  return {};
}

Grid WithProjection(Grid grid) {
  if (grid.projection == Projection::kUtm && !grid.utm) {
    grid.utm = std::make_shared<const UtmZone>(grid.zone);
  }
  return grid;
}

const UtmZone& ZoneOf(const Grid& grid) {
  if (!grid.utm) {
    throw GeometryError("UTM zone " + std::to_string(grid.zone) + ": its projection is not set up");
  }
  return *grid.utm;
}

const char* ProjectionName(Projection projection) {
  return projection == Projection::kLatLong ? "LATLONG" : "UTM";
}

}  // namespace grid_geometry
