// The grid geometry met-grid works in (common/grid_geometry): the grid, its projection
// and UTM zone, places and their distances, the header reading it shares with
// met-sta-list and ensim-plot, by the names met-grid's units use.
#ifndef TARNVALE_MET_GRID_GEOMETRY_H_
#define TARNVALE_MET_GRID_GEOMETRY_H_

#include "grid_geometry/decimal_value.h"
#include "grid_geometry/geometry_error.h"
#include "grid_geometry/grid.h"
#include "grid_geometry/places.h"
#include "grid_geometry/utm_zone.h"

namespace met_grid {

using grid_geometry::DecimalOf;
using grid_geometry::DistanceKm;
using grid_geometry::Geographic;
using grid_geometry::GeometryError;
using grid_geometry::GeometryFault;
using grid_geometry::Grid;
using grid_geometry::kEarthRadiusKm;
using grid_geometry::kMaxCells;
using grid_geometry::Place;
using grid_geometry::Projected;
using grid_geometry::Projection;
using grid_geometry::ProjectionName;
using grid_geometry::UtmZone;
using grid_geometry::WithProjection;
using grid_geometry::ZoneOf;

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_GEOMETRY_H_
