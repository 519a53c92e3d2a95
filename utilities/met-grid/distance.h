// Distances in km between the cell centres of a grid and the stations: great circles on a
// sphere of 6371.0 km for a LATLONG grid (haversine), straight lines between the points
// projected into the zone for a UTM grid.
#ifndef TARNVALE_MET_GRID_DISTANCE_H_
#define TARNVALE_MET_GRID_DISTANCE_H_

#include <string>
#include <vector>

#include "grid.h"
#include "station_series.h"

namespace met_grid {

inline constexpr double kEarthRadiusKm = 6371.0;

// The great-circle distance in km between two places given in degrees, by the haversine
// formula on a sphere of kEarthRadiusKm.
double HaversineKm(double longitude1, double latitude1, double longitude2, double latitude2);

// A place in the grid's coordinates: longitude and latitude in degrees for LATLONG,
// easting and northing in metres for UTM.
struct Place {
  double x = 0.0;
  double y = 0.0;
};

// The places of `stations` in the coordinates of `grid`: as they are for LATLONG,
// projected into the zone with PROJ for UTM. Throws GridError naming `source` and the
// station when one cannot be projected.
std::vector<Place> StationPlaces(const Grid& grid, const std::vector<Station>& stations,
                                 const std::string& source);

// The distance in km between two places in the coordinates of `grid`.
double DistanceKm(const Grid& grid, const Place& a, const Place& b);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_DISTANCE_H_
