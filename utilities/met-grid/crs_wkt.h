// The WKT that the NetCDF's grid mapping carries for readers that take the coordinate
// system from it (GDAL, and so QGIS): a coordinate reference system known to PROJ by name,
// written as WKT2. Needs no network.
#ifndef TARNVALE_MET_GRID_CRS_WKT_H_
#define TARNVALE_MET_GRID_CRS_WKT_H_

#include <string>

namespace met_grid {

// The WKT2 of the coordinate reference system PROJ knows as `name` ("EPSG:4326"); empty
// when PROJ does not know it. Throws GridError when PROJ cannot be loaded.
std::string CrsWkt(const char* name);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_CRS_WKT_H_
