// The grids as CF-1.8 NetCDF (netCDF-4), written frame by frame through the NetCDF C
// library: dimensions time (unlimited) and lat, lon for a LATLONG grid (their coordinate
// variables holding the cell centres, latitude ascending from the south) or y, x in metres
// for a UTM grid; a crs grid-mapping variable (longitude and latitude, or the UTM zone, on
// the grid's datum: crs_wkt.h) with its WKT; time in "hours since" the first data line,
// each step of an amount the interval from its time to the next (time_bnds; an instant,
// "time: point", has none); the cells' edges (lat_bnds, lon_bnds or y_bnds,
// x_bnds) and, for UTM, the latitude and longitude of the cell centres and corners; one
// float variable named by the quantity (pr, tas, ...) with _FillValue -999.0 and its
// cell_methods; the global history line of the run. The file is written under a temporary name
// beside its real name and takes that name only at Commit, so a failed run leaves no half-written
// file there. The values' chunks may be deflated ahead of the library by other threads
// (precompressed_chunks.h): the file is the same, byte for byte, as without.
#ifndef TARNVALE_MET_GRID_NETCDF_FILE_H_
#define TARNVALE_MET_GRID_NETCDF_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "EF_Module.h"
#include "deflate_hook.h"
#include "geometry.h"
#include "precompressed_chunks.h"
#include "quantity.h"
#include "temporary_file.h"

namespace met_grid {

class NetcdfFile {
 public:
  // Creates the file's temporary name and defines its dimensions, variables and
  // attributes. `start` is the time of the first frame, `delta_hours` the time between
  // frames, `source` the tb0 file, `history` the history line (netcdf_history.h);
  // `deflate_ahead`: other threads will call CompressAhead (which does nothing for a grid
  // whose chunks hold one frame). Throws GridError naming `path` when the file cannot be
  // created or defined.
  NetcdfFile(const std::string& path, const Grid& grid, const Quantity& quantity,
             const EF_Module::TimeStamp& start, std::int32_t delta_hours, const std::string& source,
             const std::string& history, bool deflate_ahead);
  // Closes and removes the temporary file unless Commit gave it its name.
  ~NetcdfFile();
  NetcdfFile(const NetcdfFile&) = delete;
  NetcdfFile& operator=(const NetcdfFile&) = delete;

  // Writes frame `index` (from 0; frames in order): its time and the values of every
  // cell, in cell order. Throws GridError when the library cannot.
  void WriteFrame(std::size_t index, std::span<const float> values);
  // Notes that every frame is written, so that the last chunks may be deflated ahead
  // while Close runs.
  void EndFrames();
  // Deflates one of the values' chunks ahead of the library if one waits (the frames of
  // its run are written); whether it did. Any thread, while another writes the frames or
  // closes the file; does nothing without `deflate_ahead`.
  bool CompressAhead();

  // Completes the temporary file. Throws GridError when it cannot be completed.
  void Close();

  // What deflating ahead takes at most for a grid of `rows` x `columns`, in bytes: the
  // frames of a run, and as much again for their chunks deflated (none for chunks of one
  // frame).
  static std::size_t DeflateAheadBytes(std::size_t rows, std::size_t columns);
  // Gives the completed file its real name. Throws GridError when the rename fails.
  void Commit();

 private:
  void Check(int status, const char* what);
  void Abandon();
  // Defines the grid-mapping variable `crs`: the projection's parameters, the datum and
  // ellipsoid, the WKT.
  void DefineCrs(const Grid& grid);
  // Writes a UTM grid's latitude and longitude variables: `centres` of the cells, their
  // `corners` (latitude, then longitude).
  void WriteGeographic(const Grid& grid, const std::array<int, 2>& centres,
                       const std::array<int, 2>& corners);

  std::string path_;
  files::TemporaryFile temporary_;
  int id_ = -1;
  int time_ = -1;
  int time_bounds_ = -1;  // none for an instant
  int values_ = -1;
  std::size_t y_count_ = 0;
  std::size_t x_count_ = 0;
  std::int32_t delta_hours_ = 0;
  std::unique_ptr<PrecompressedChunks> ahead_;  // null: no deflating ahead
  std::optional<DeflateAheadScope> ahead_scope_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NETCDF_FILE_H_
