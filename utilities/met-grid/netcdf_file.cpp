#include "netcdf_file.h"

#include <hdf5.h>
#include <netcdf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "crs_wkt.h"
#include "grid_error.h"
#include "idw_frame.h"
#include "output_file.h"
#include "utm_zone.h"

namespace met_grid {
namespace {

// The values' chunks: a tile of at most kTileSide x kTileSide cells of the frame over as
// many frames as keep a chunk within kChunkValues values and the chunks of one run of
// frames within kCacheBytes (at most kMostChunkFrames), so that reading one frame or one
// cell's series decompresses little beyond what it reads, and the frames, written one by
// one, complete their chunks in the library's chunk cache.
constexpr std::size_t kTileSide = 64;
constexpr std::size_t kChunkValues = std::size_t{1} << 16;
constexpr std::size_t kCacheBytes = std::size_t{32} << 20;
constexpr std::size_t kMostChunkFrames = 512;
constexpr std::size_t kCacheSlots = 10007;  // a prime, well above the chunks it holds
constexpr float kCachePreemption = 0.75f;
constexpr int kDeflateLevel = 1;

// The UTM zones' transverse Mercator on WGS84.
constexpr double kUtmScale = 0.9996;
constexpr double kUtmFalseEasting = 500000.0;
constexpr double kWgs84SemiMajorAxis = 6378137.0;
constexpr double kWgs84InverseFlattening = 298.257223563;

// A coordinate variable of the cell centres, and its dimension of the same name.
struct Axis {
  const char* name;
  const char* standard_name;
  const char* long_name;
  const char* units;
  const char* axis;
  const char* bounds;  // the variable of the cells' edges
};
// Each projection's axes, y then x.
constexpr std::array<Axis, 2> kLatLongAxes = {{
    {"lat", "latitude", "latitude of the cell centre", "degrees_north", "Y", "lat_bnds"},
    {"lon", "longitude", "longitude of the cell centre", "degrees_east", "X", "lon_bnds"},
}};
constexpr std::array<Axis, 2> kUtmAxes = {{
    {"y", "projection_y_coordinate", "northing of the cell centre", "m", "Y", "y_bnds"},
    {"x", "projection_x_coordinate", "easting of the cell centre", "m", "X", "x_bnds"},
}};
// A UTM grid's latitude and longitude of each cell centre, y then x, and of its corners.
constexpr std::array<Axis, 2> kUtmGeographic = {{
    {"lat", "latitude", "latitude of the cell centre", "degrees_north", "", "lat_bnds"},
    {"lon", "longitude", "longitude of the cell centre", "degrees_east", "", "lon_bnds"},
}};
// The corners of a cell, counterclockwise from the south-west, as (column, row) steps.
constexpr std::array<std::array<std::size_t, 2>, 4> kCorners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

std::string HoursSince(const EF_Module::TimeStamp& start) {
  char text[96];
  std::snprintf(text, sizeof text, "hours since %04d-%02d-%02d %02d:%02d:%02d", start.year,
                start.month, start.day, start.hour, start.minute, start.second);
  return text;
}

// The chunk of the values (frames, rows, columns) for a frame of `rows` x `columns`.
std::array<std::size_t, 3> ValueChunk(std::size_t rows, std::size_t columns) {
  const std::size_t tile_rows = std::min(rows, kTileSide);
  const std::size_t tile_columns = std::min(columns, kTileSide);
  const std::size_t frame_bytes = rows * columns * sizeof(float);
  const std::size_t frames = std::min(
      {kMostChunkFrames, kChunkValues / (tile_rows * tile_columns), kCacheBytes / frame_bytes});
  return {std::max<std::size_t>(frames, 1), tile_rows, tile_columns};
}

// The edges of `count` cells of `delta` from `origin`: lower and upper edge of each.
std::vector<double> CellEdges(double origin, double delta, std::size_t count) {
  std::vector<double> edges(2 * count);
  for (std::size_t n = 0; n < count; ++n) {
    edges[2 * n] = origin + static_cast<double>(n) * delta;
    edges[2 * n + 1] = origin + static_cast<double>(n + 1) * delta;
  }
  return edges;
}

// The longitude and latitude of a UTM point; the library's fill value where PROJ cannot
// take it back.
Geographic Unprojected(const UtmZone& zone, double easting, double northing) {
  return zone.Unproject(easting, northing).value_or(Geographic{NC_FILL_DOUBLE, NC_FILL_DOUBLE});
}

// Why a NetCDF call failed: the system's own reason when the call failed at a write or
// an open of the system's (a full disk, a size limit, no permission), which the NetCDF
// and HDF5 libraries report as an error of their own, else the NetCDF library's.
std::string Reason(int status, int system_error) {
  constexpr std::array<int, 7> kSystemFaults = {ENOSPC, EFBIG, EDQUOT, EIO, EACCES, EROFS, EPERM};
  if (std::find(kSystemFaults.begin(), kSystemFaults.end(), system_error) != kSystemFaults.end()) {
    return std::strerror(system_error);
  }
  return nc_strerror(status);
}

}  // namespace

void NetcdfFile::Check(int status, const char* what) {
  const int system_error = errno;
  if (status == NC_NOERR) return;
  throw GridError(path_ + ": NetCDF cannot " + what + ": " + Reason(status, system_error));
}

NetcdfFile::NetcdfFile(const std::string& path, const Grid& grid, const Quantity& quantity,
                       const EF_Module::TimeStamp& start, std::int32_t delta_hours,
                       const std::string& source, const std::string& crs_wkt, bool deflate_ahead)
    : path_(path),
      y_count_(static_cast<std::size_t>(grid.y_count)),
      x_count_(static_cast<std::size_t>(grid.x_count)),
      delta_hours_(delta_hours) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw GridError(path + ": cannot write: it is a folder");
  }
  const std::filesystem::path folder = std::filesystem::absolute(path, ignored).parent_path();
  if (!std::filesystem::is_directory(folder, ignored)) {
    throw GridError(files::WhyNotOpened(path, ENOENT));
  }
  // The HDF5 library under the NetCDF one closes the files left open when the process
  // exits; a file whose close failed (a full disk, say) stays open, and closing it then
  // would crash the run after its error was reported. The library is told, before its first
  // use, to leave its files to the system at the exit: met-grid closes every file it writes.
  H5dont_atexit();
  // A failure is reported once, in met-grid's own line, not by the HDF5 library's trace.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  int status = NC_NOERR;
  int system_error = 0;
  const int error =
      temporary_.Create(path, [this, &status, &system_error](const std::string& name) {
        errno = 0;
        status = nc_create(name.c_str(), NC_NETCDF4 | NC_NOCLOBBER, &id_);
        if (status == NC_NOERR) return 0;
        if (status == NC_EEXIST) return EEXIST;
        system_error = errno;
        // The name was free: what the library made of it before it failed goes.
        ::unlink(name.c_str());
        return EIO;
      });
  if (error != 0 && status == NC_NOERR) throw GridError(files::WhyNotOpened(path, error));
  if (status != NC_NOERR) {
    throw GridError(path_ + ": NetCDF cannot create it: " + Reason(status, system_error));
  }

  try {
    const bool latlong = grid.projection == Projection::kLatLong;
    const std::array<Axis, 2>& axes = latlong ? kLatLongAxes : kUtmAxes;
    int time_dim = -1;
    int bounds_dim = -1;
    std::array<int, 2> axis_dims = {-1, -1};
    std::array<int, 2> axis_vars = {-1, -1};
    Check(nc_def_dim(id_, "time", NC_UNLIMITED, &time_dim), "define time");
    Check(nc_def_dim(id_, axes[0].name, y_count_, &axis_dims[0]), "define a dimension");
    Check(nc_def_dim(id_, axes[1].name, x_count_, &axis_dims[1]), "define a dimension");
    Check(nc_def_dim(id_, "bnds", 2, &bounds_dim), "define a dimension");

    auto text = [this](int variable, const char* name, const std::string& value) {
      Check(nc_put_att_text(id_, variable, name, value.size(), value.c_str()),
            "write an attribute");
    };
    auto number = [this](int variable, const char* name, double value) {
      Check(nc_put_att_double(id_, variable, name, NC_DOUBLE, 1, &value), "write an attribute");
    };

    Check(nc_def_var(id_, "time", NC_DOUBLE, 1, &time_dim, &time_), "define time");
    text(time_, "standard_name", "time");
    text(time_, "long_name", "time");
    text(time_, "units", HoursSince(start));
    text(time_, "calendar", "standard");
    text(time_, "axis", "T");
    text(time_, "bounds", "time_bnds");

    for (std::size_t a = 0; a < axes.size(); ++a) {
      Check(nc_def_var(id_, axes[a].name, NC_DOUBLE, 1, &axis_dims[a], &axis_vars[a]),
            "define a coordinate");
    }
    for (std::size_t a = 0; a < axes.size(); ++a) {
      text(axis_vars[a], "standard_name", axes[a].standard_name);
      text(axis_vars[a], "long_name", axes[a].long_name);
      text(axis_vars[a], "units", axes[a].units);
      text(axis_vars[a], "axis", axes[a].axis);
      text(axis_vars[a], "bounds", axes[a].bounds);
    }

    // The grid mapping: WGS84 longitude and latitude (EPSG:4326), or the UTM zone on it.
    int crs = -1;
    Check(nc_def_var(id_, "crs", NC_INT, 0, nullptr, &crs), "define crs");
    if (latlong) {
      text(crs, "grid_mapping_name", "latitude_longitude");
      number(crs, "longitude_of_prime_meridian", 0.0);
    } else {
      text(crs, "grid_mapping_name", "transverse_mercator");
      number(crs, "longitude_of_central_meridian", grid.zone * 6.0 - 183.0);
      number(crs, "latitude_of_projection_origin", 0.0);
      number(crs, "scale_factor_at_central_meridian", kUtmScale);
      number(crs, "false_easting", kUtmFalseEasting);
      number(crs, "false_northing", 0.0);
    }
    number(crs, "semi_major_axis", kWgs84SemiMajorAxis);
    number(crs, "inverse_flattening", kWgs84InverseFlattening);
    const std::string wkt = latlong ? CrsWkt("EPSG:4326") : crs_wkt;
    if (!wkt.empty()) text(crs, "crs_wkt", wkt);

    const std::array<int, 3> dims = {time_dim, axis_dims[0], axis_dims[1]};
    Check(nc_def_var(id_, quantity.variable.c_str(), NC_FLOAT, 3, dims.data(), &values_),
          "define the values");
    const std::array<std::size_t, 3> chunk = ValueChunk(y_count_, x_count_);
    Check(nc_def_var_chunking(id_, values_, NC_CHUNKED, chunk.data()), "chunk the values");
    if (chunk[0] > 1) {
      // Room for the chunks of one run of frames, which the frames fill one by one.
      const std::size_t chunks =
          (y_count_ + chunk[1] - 1) / chunk[1] * ((x_count_ + chunk[2] - 1) / chunk[2]);
      const std::size_t bytes = (chunks + 1) * chunk[0] * chunk[1] * chunk[2] * sizeof(float);
      Check(nc_set_var_chunk_cache(id_, values_, bytes, kCacheSlots, kCachePreemption),
            "size the chunk cache");
    }
    Check(nc_def_var_deflate(id_, values_, 1, 1, kDeflateLevel), "compress the values");
    const float fill = static_cast<float>(kNoValue);
    Check(nc_def_var_fill(id_, values_, 0, &fill), "set the fill value");
    if (!quantity.standard_name.empty()) text(values_, "standard_name", quantity.standard_name);
    text(values_, "long_name", quantity.long_name);
    text(values_, "units", quantity.variable_units);
    text(values_, "grid_mapping", "crs");
    if (!latlong) text(values_, "coordinates", "lat lon");
    if (!quantity.cell_methods.empty()) text(values_, "cell_methods", quantity.cell_methods);

    // The bounds of the steps and of the cells; for UTM the latitude and longitude of the
    // cell centres and corners.
    const std::array<int, 2> time_bounds_dims = {time_dim, bounds_dim};
    Check(nc_def_var(id_, "time_bnds", NC_DOUBLE, 2, time_bounds_dims.data(), &time_bounds_),
          "define the time bounds");
    std::array<int, 2> axis_bounds = {-1, -1};
    for (std::size_t a = 0; a < axes.size(); ++a) {
      const std::array<int, 2> bounds_dims = {axis_dims[a], bounds_dim};
      Check(nc_def_var(id_, axes[a].bounds, NC_DOUBLE, 2, bounds_dims.data(), &axis_bounds[a]),
            "define the cell bounds");
    }
    std::array<int, 2> geographic = {-1, -1};
    std::array<int, 2> geographic_bounds = {-1, -1};
    if (!latlong) {
      int vertex_dim = -1;
      Check(nc_def_dim(id_, "nv4", kCorners.size(), &vertex_dim), "define a dimension");
      const std::array<int, 3> corner_dims = {axis_dims[0], axis_dims[1], vertex_dim};
      for (std::size_t a = 0; a < kUtmGeographic.size(); ++a) {
        const Axis& axis = kUtmGeographic[a];
        Check(nc_def_var(id_, axis.name, NC_DOUBLE, 2, axis_dims.data(), &geographic[a]),
              "define a coordinate");
        Check(nc_def_var_deflate(id_, geographic[a], 1, 1, kDeflateLevel), "compress a coordinate");
        text(geographic[a], "standard_name", axis.standard_name);
        text(geographic[a], "long_name", axis.long_name);
        text(geographic[a], "units", axis.units);
        text(geographic[a], "bounds", axis.bounds);
        Check(nc_def_var(id_, axis.bounds, NC_DOUBLE, 3, corner_dims.data(), &geographic_bounds[a]),
              "define the cell bounds");
        Check(nc_def_var_deflate(id_, geographic_bounds[a], 1, 1, kDeflateLevel),
              "compress the cell bounds");
      }
    }

    text(NC_GLOBAL, "Conventions", "CF-1.8");
    text(NC_GLOBAL, "title", quantity.long_name + " gridded from " + source);
    text(NC_GLOBAL, "source",
         "met-grid " + std::string(command_line::Version()) +
             ": inverse-distance weighting of the station series of " + source);
    Check(nc_enddef(id_), "end its definitions");

    std::vector<double> centres(y_count_);
    for (std::size_t j = 0; j < y_count_; ++j) {
      centres[j] = grid.CentreY(static_cast<std::int32_t>(j));
    }
    Check(nc_put_var_double(id_, axis_vars[0], centres.data()), "write the coordinates");
    centres.resize(x_count_);
    for (std::size_t i = 0; i < x_count_; ++i) {
      centres[i] = grid.CentreX(static_cast<std::int32_t>(i));
    }
    Check(nc_put_var_double(id_, axis_vars[1], centres.data()), "write the coordinates");
    Check(nc_put_var_double(id_, axis_bounds[0],
                            CellEdges(grid.y_origin, grid.y_delta, y_count_).data()),
          "write the cell bounds");
    Check(nc_put_var_double(id_, axis_bounds[1],
                            CellEdges(grid.x_origin, grid.x_delta, x_count_).data()),
          "write the cell bounds");
    if (!latlong) WriteGeographic(grid, geographic, geographic_bounds);
    // Only where the library's cache holds a run of frames, which it writes out once the
    // next run begins: chunks of one frame are written out while the frame is written.
    if (deflate_ahead && chunk[0] > 1) {
      try {
        ahead_ = std::make_unique<PrecompressedChunks>(
            ChunkShape{chunk[0], chunk[1], chunk[2], y_count_, x_count_, fill, kDeflateLevel});
        ahead_scope_.emplace(ahead_.get());
        if (!ahead_scope_->in_force()) ahead_.reset();
      } catch (const std::bad_alloc&) {
        // Without the room for a run of frames, the library deflates every chunk itself.
      }
    }
  } catch (...) {
    Abandon();
    throw;
  }
}

NetcdfFile::~NetcdfFile() {
  Abandon();
}

void NetcdfFile::Abandon() {
  if (id_ >= 0) nc_close(id_);
  id_ = -1;
  if (ahead_scope_) ahead_scope_->End();
  temporary_.Remove();
}

void NetcdfFile::WriteGeographic(const Grid& grid, const std::array<int, 2>& centres,
                                 const std::array<int, 2>& corners) {
  const UtmZone zone(grid.zone);
  // Row by row: the cells' centres, and their corners from the row's two lines of corners.
  std::vector<Geographic> lower(x_count_ + 1);
  std::vector<Geographic> upper(x_count_ + 1);
  const auto corner_line = [&](std::size_t line, std::vector<Geographic>& corner) {
    const double northing = grid.y_origin + static_cast<double>(line) * grid.y_delta;
    for (std::size_t i = 0; i <= x_count_; ++i) {
      corner[i] =
          Unprojected(zone, grid.x_origin + static_cast<double>(i) * grid.x_delta, northing);
    }
  };
  corner_line(0, lower);
  std::vector<double> latitudes(x_count_);
  std::vector<double> longitudes(x_count_);
  std::vector<double> corner_latitudes(x_count_ * kCorners.size());
  std::vector<double> corner_longitudes(x_count_ * kCorners.size());
  for (std::size_t j = 0; j < y_count_; ++j) {
    corner_line(j + 1, upper);
    for (std::size_t i = 0; i < x_count_; ++i) {
      const Geographic centre = Unprojected(zone, grid.CentreX(static_cast<std::int32_t>(i)),
                                            grid.CentreY(static_cast<std::int32_t>(j)));
      latitudes[i] = centre.latitude;
      longitudes[i] = centre.longitude;
      for (std::size_t c = 0; c < kCorners.size(); ++c) {
        const Geographic& corner = (kCorners[c][1] == 0 ? lower : upper)[i + kCorners[c][0]];
        corner_latitudes[i * kCorners.size() + c] = corner.latitude;
        corner_longitudes[i * kCorners.size() + c] = corner.longitude;
      }
    }
    const std::array<std::size_t, 3> start = {j, 0, 0};
    const std::array<std::size_t, 3> count = {1, x_count_, kCorners.size()};
    Check(nc_put_vara_double(id_, centres[0], start.data(), count.data(), latitudes.data()),
          "write the latitudes");
    Check(nc_put_vara_double(id_, centres[1], start.data(), count.data(), longitudes.data()),
          "write the longitudes");
    Check(nc_put_vara_double(id_, corners[0], start.data(), count.data(), corner_latitudes.data()),
          "write the cell bounds");
    Check(nc_put_vara_double(id_, corners[1], start.data(), count.data(), corner_longitudes.data()),
          "write the cell bounds");
    std::swap(lower, upper);
  }
}

void NetcdfFile::WriteFrame(std::size_t index, std::span<const float> values) {
  // The HDF5 library keeps what it prints per thread: a frame's failure is reported once,
  // in met-grid's own line, from whichever thread writes it.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  const double hours = static_cast<double>(index) * delta_hours_;
  const std::size_t at = index;
  Check(nc_put_var1_double(id_, time_, &at, &hours), "write a time");
  // The step is the interval from its time to the next.
  const std::array<double, 2> bounds = {hours, hours + delta_hours_};
  const std::array<std::size_t, 2> bounds_start = {index, 0};
  const std::array<std::size_t, 2> bounds_count = {1, 2};
  Check(nc_put_vara_double(id_, time_bounds_, bounds_start.data(), bounds_count.data(),
                           bounds.data()),
        "write a time");
  const std::array<std::size_t, 3> start = {index, 0, 0};
  const std::array<std::size_t, 3> count = {1, y_count_, x_count_};
  Check(nc_put_vara_float(id_, values_, start.data(), count.data(), values.data()),
        "write a frame");
  // Once the library has the frame: the first frame of a run has made it write out the
  // chunks of the run before.
  if (ahead_) ahead_->AddFrame(index, values);
}

void NetcdfFile::EndFrames() {
  if (ahead_) ahead_->EndFrames();
}

bool NetcdfFile::CompressAhead() {
  return ahead_ && ahead_->CompressAhead();
}

void NetcdfFile::Close() {
  const int id = id_;
  id_ = -1;
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  const int status = nc_close(id);
  const int system_error = errno;
  if (ahead_scope_) ahead_scope_->End();
  errno = system_error;  // for the reason of a failure
  Check(status, "complete it");
}

std::size_t NetcdfFile::DeflateAheadBytes(std::size_t rows, std::size_t columns) {
  const std::size_t frames = ValueChunk(rows, columns)[0];
  return frames > 1 ? 2 * frames * rows * columns * sizeof(float) : 0;
}

void NetcdfFile::Commit() {
  if (const int status = temporary_.Rename(); status != 0) {
    const std::error_code error(status, std::generic_category());
    throw GridError(path_ + ": cannot write: " + error.message());
  }
}

}  // namespace met_grid
