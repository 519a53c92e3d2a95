// The grids as CF-1.8 NetCDF (netCDF-4), defined through the NetCDF C library: dimensions
// time (unlimited) and lat, lon for a LATLONG grid (their coordinate variables holding the
// cell centres, latitude ascending from the south) or y, x in metres for a UTM grid; a crs
// grid-mapping variable (longitude and latitude, or the UTM zone, on the grid's datum:
// crs_wkt.h) with its WKT; time in "hours since" the first data line, each step of an
// amount the interval from its time to the next (time_bnds; an instant, "time: point",
// has none); the cells' edges (lat_bnds, lon_bnds or y_bnds, x_bnds) and, for UTM, the
// latitude and longitude of the cell centres and corners; one float variable named by the
// quantity (pr, tas, ...) with _FillValue -999.0 and its cell_methods, chunked, shuffled
// and deflated; the global history line of the run. Everything but the values and a UTM grid's
// latitudes and longitudes is written through the NetCDF library, which then closes the file; their
// chunks, deflated by met-grid's threads (the values' by those that compute the frames,
// value_chunks.h; the others' by geographic_chunks.h), are written as they are through the HDF5
// library (direct_chunks.h). The file is the same, byte for byte, for any number of threads. It is
// written under a temporary name beside its real name and takes that name only at Commit, so a
// failed run leaves no half-written file there.
#ifndef TARNVALE_MET_GRID_NETCDF_FILE_H_
#define TARNVALE_MET_GRID_NETCDF_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "EF_Module.h"
#include "direct_chunks.h"
#include "geometry.h"
#include "quantity.h"
#include "temporary_file.h"
#include "value_chunks.h"

namespace met_grid {

class NetcdfFile {
 public:
  // Creates the file's temporary name, defines its dimensions, variables and attributes
  // and writes all but the values: `start` is the time of the first of `frames` frames,
  // `delta_hours` the time between frames, `source` the tb0 file, `history` the history
  // line (netcdf_history.h); a UTM grid's latitudes and longitudes are made on the calling
  // thread and `workers` more. Throws GridError naming `path` when the file cannot be
  // created, defined or written.
  NetcdfFile(const std::string& path, const Grid& grid, const Quantity& quantity,
             const EF_Module::TimeStamp& start, std::int32_t delta_hours, std::size_t frames,
             const std::string& source, const std::string& history, unsigned workers);
  // Closes and removes the temporary file unless Commit gave it its name.
  ~NetcdfFile();
  NetcdfFile(const NetcdfFile&) = delete;
  NetcdfFile& operator=(const NetcdfFile&) = delete;

  // Takes the next frame (frames in order from the first, on one thread at a time): the
  // values of every cell, in cell order. The frame that completes a run of the chunks'
  // frames writes the chunks of the run before. Throws GridError when HDF5 cannot write
  // them.
  void WriteFrame(std::span<const float> values);
  // After the last frame: makes the last chunks ready to deflate. Throws GridError.
  void EndFrames();
  // Deflates one of the values' chunks ahead of their writing, if one waits; whether it
  // did. Any thread, while another writes the frames; never throws.
  bool DeflateAhead();

  // Writes the last chunks and completes the temporary file. Throws GridError when it
  // cannot be completed.
  void Close();
  // Gives the completed file its real name. Throws GridError when the rename fails.
  void Commit();

  // What the values' chunks take while they are made for a grid of `rows` x `columns`, in
  // bytes, about.
  static std::size_t ChunkBytes(std::size_t rows, std::size_t columns);

 private:
  void Check(int status, const char* what);
  void Abandon();
  // Writes a chunk of the values; throws GridError when HDF5 cannot.
  void WriteChunk(const DeflatedChunk& chunk);

  std::string path_;
  files::TemporaryFile temporary_;
  int id_ = -1;          // the NetCDF library's, until it closes the file after the definitions
  DirectChunks chunks_;  // the file, through the HDF5 library, once the NetCDF one closed it
  int values_ = -1;      // the values' dataset in chunks_
  std::unique_ptr<ChunkRuns> runs_;
  ChunkRuns::Write write_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NETCDF_FILE_H_
