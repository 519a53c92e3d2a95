// Places in a grid's coordinates and the distances between them: great circles on a
// sphere of 6371.0 km for LATLONG (haversine), straight lines in the zone's plane for UTM.
#ifndef TARNVALE_GRID_GEOMETRY_PLACES_H_
#define TARNVALE_GRID_GEOMETRY_PLACES_H_

#include "grid_geometry/grid.h"

namespace grid_geometry {

inline constexpr double kEarthRadiusKm = 6371.0;

// A place in the grid's coordinates: longitude and latitude in degrees for LATLONG,
// easting and northing in metres for UTM.
struct Place {
  double x = 0.0;
  double y = 0.0;
};

// The distance in km between two places in the coordinates of a grid of `projection`: the
// great circle on the sphere of 6371.0 km (the haversine of met-grid's CellDistances) for
// LATLONG, the straight line for UTM. Used where a station, not a cell centre, is the place.
double DistanceKm(Projection projection, const Place& a, const Place& b);

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_PLACES_H_
