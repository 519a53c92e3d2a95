// The coordinate reference system that the NetCDF's grid mapping carries for readers that
// take it from there (GDAL, and so QGIS, from the WKT; CDO and xarray from the CF
// attributes): the grid's own, on the datum or ellipsoid its file names. WGS84 grids are
// EPSG:4326 or the zone's EPSG:326NN, NAD83 grids EPSG:4269 or NAD83 / UTM zone NN
// (EPSG:269NN), and GRS80 grids, an ellipsoid without a datum, the same projection on the
// GRS 1980 ellipsoid. Known to PROJ, written as WKT2; needs no network.
#ifndef TARNVALE_MET_GRID_CRS_WKT_H_
#define TARNVALE_MET_GRID_CRS_WKT_H_

#include <string>

#include "geometry.h"

namespace met_grid {

struct GridCrs {
  std::string wkt;                            // WKT2 2019; empty when PROJ does not know the system
  std::string name;                           // "NAD83 / UTM zone 18N", "WGS 84"
  std::string geographic_name;                // its geographic system: "NAD83", "WGS 84"
  std::string datum_name;                     // "North American Datum 1983"; empty when unnamed
  std::string ellipsoid_name;                 // "GRS 1980"
  double semi_major_axis = 6378137.0;         // metres
  double inverse_flattening = 298.257223563;  // of the ellipsoid
};

// The coordinate reference system of `grid`: longitude and latitude, or its UTM zone
// (northern hemisphere), on the datum that its ellipsoid names (NAD83, GRS80; WGS84 for
// any other name, as met-grid grids them). When PROJ does not know it, the names and the
// WKT are empty and the ellipsoid is WGS84's.
GridCrs CrsOf(const Grid& grid);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_CRS_WKT_H_
