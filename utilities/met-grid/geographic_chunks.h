// A UTM grid's latitudes and longitudes of the cell centres (lat, lon) and corners (lat_bnds,
// lon_bnds, counterclockwise from the south-west) in its NetCDF, written as chunks through
// DirectChunks, a tile of the variables' chunks at a time: its points unprojected by
// several threads (each with its own PROJ set-up), a band of rows each, then its chunks
// shuffled and deflated by the same threads, a chunk each, and written in order, so that
// the file is the same for any number of threads. Points PROJ cannot take back hold the
// NetCDF library's fill value for doubles.
#ifndef TARNVALE_MET_GRID_GEOGRAPHIC_CHUNKS_H_
#define TARNVALE_MET_GRID_GEOGRAPHIC_CHUNKS_H_

#include <array>
#include <string>

#include "direct_chunks.h"
#include "geometry.h"

namespace met_grid {

// Writes the variables `names` (lat, lon, lat_bnds, lon_bnds: defined by the NetCDF library
// as doubles, shuffled and deflated at `level`) of the UTM `grid` into `file`, on the
// calling thread and `workers` more. Throws GridError naming `path` when PROJ cannot be
// set up for the zone or HDF5 cannot write.
void WriteGeographicChunks(DirectChunks& file, const Grid& grid,
                           const std::array<std::string, 4>& names, int level, unsigned workers,
                           const std::string& path);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_GEOGRAPHIC_CHUNKS_H_
