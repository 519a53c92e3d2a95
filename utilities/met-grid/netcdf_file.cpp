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
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "crs_wkt.h"
#include "geographic_chunks.h"
#include "geometry.h"
#include "grid_error.h"
#include "idw_frame.h"
#include "output_file.h"

namespace met_grid {
namespace {

// The values' chunks: a tile of at most kTileSide x kTileSide cells of the frame over as
// many frames as keep a chunk within kChunkValues values and a run of frames within
// kRunBytes (at most kMostChunkFrames), so that reading one frame or one cell's series
// decompresses little beyond what it reads, and the frames of a run, kept until their
// chunks are written, take little memory.
constexpr std::size_t kTileSide = 64;
constexpr std::size_t kChunkValues = std::size_t{1} << 16;
constexpr std::size_t kRunBytes = std::size_t{32} << 20;
constexpr std::size_t kMostChunkFrames = 512;
constexpr int kDeflateLevel = 1;

// The UTM zones' transverse Mercator.
constexpr double kUtmScale = 0.9996;
constexpr double kUtmFalseEasting = 500000.0;
// The cell method of a quantity measured at an instant, which has no time bounds.
constexpr std::string_view kInstant = "time: point";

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
// The corners of a cell (geographic_chunks.h).
constexpr std::size_t kCorners = 4;

std::string HoursSince(const EF_Module::TimeStamp& start) {
  // Six ints of up to 11 characters, the 12 of the prefix, 5 separators and the terminator come to
  // 84, so the text is not cut off.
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
      {kMostChunkFrames, kChunkValues / (tile_rows * tile_columns), kRunBytes / frame_bytes});
  return {std::max<std::size_t>(frames, 1), tile_rows, tile_columns};
}

// The edges of `count` cells of `delta` from `origin`: lower and upper edge of each.
std::vector<double> CellEdges(double origin, double delta, std::size_t count) {
  std::vector<double> edges(2 * count);
  for (std::size_t n = 0; n < count; ++n) {
    // Worked out from the index, not by adding up delta, so rounding does not accumulate and a
    // cell's upper edge is exactly the next one's lower edge. Origin 5, delta 0.5 and two cells
    // give 5, 5.5, 5.5, 6.
    edges[2 * n] = origin + static_cast<double>(n) * delta;
    edges[2 * n + 1] = origin + static_cast<double>(n + 1) * delta;
  }
  return edges;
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

// The system's own reason for the failure of an HDF5 call that wrote or closed the file
// (a full disk, a size limit), or nothing when the system reported none.
std::string SystemReason(int system_error) {
  const std::string why = Reason(NC_EHDFERR, system_error);
  return why == nc_strerror(NC_EHDFERR) ? std::string() : ": " + why;
}

// The NetCDF library's calls on one file while met-grid defines and writes it, each
// checked: a failure throws GridError naming the file and what could not be done.
class Definer {
 public:
  Definer(int id, const std::string& path) : id_(id), path_(path) {}

  int id() const { return id_; }
  void Check(int status, const char* what) const {
    const int system_error = errno;
    if (status == NC_NOERR) return;
    throw GridError(path_ + ": NetCDF cannot " + what + ": " + Reason(status, system_error));
  }
  int Dimension(const char* name, std::size_t length, const char* what) const {
    int dimension = -1;
    Check(nc_def_dim(id_, name, length, &dimension), what);
    return dimension;
  }
  int Variable(const char* name, nc_type type, std::initializer_list<int> dims,
               const char* what) const {
    int variable = -1;
    const std::vector<int> ids(dims);
    Check(nc_def_var(id_, name, type, static_cast<int>(ids.size()), ids.data(), &variable), what);
    return variable;
  }
  void Text(int variable, const char* name, const std::string& value) const {
    Check(nc_put_att_text(id_, variable, name, value.size(), value.c_str()), "write an attribute");
  }
  void Number(int variable, const char* name, double value) const {
    Check(nc_put_att_double(id_, variable, name, NC_DOUBLE, 1, &value), "write an attribute");
  }

 private:
  int id_;
  const std::string& path_;
};

// The file's dimensions, y then x for the axes.
struct Dimensions {
  int time = -1;
  std::array<int, 2> axes = {-1, -1};
  int bounds = -1;
};

// The variables the NetCDF library writes, y then x (or latitude then longitude) for pairs.
struct Variables {
  int time = -1;
  int time_bounds = -1;
  std::array<int, 2> axes = {-1, -1};
  std::array<int, 2> axis_bounds = {-1, -1};
  std::array<int, 2> geographic = {-1, -1};         // UTM: the cell centres
  std::array<int, 2> geographic_bounds = {-1, -1};  // UTM: the cell corners
};

Dimensions DefineDimensions(const Definer& d, const std::array<Axis, 2>& axes, const Grid& grid) {
  Dimensions dims;
  dims.time = d.Dimension("time", NC_UNLIMITED, "define time");
  dims.axes[0] =
      d.Dimension(axes[0].name, static_cast<std::size_t>(grid.y_count), "define a dimension");
  dims.axes[1] =
      d.Dimension(axes[1].name, static_cast<std::size_t>(grid.x_count), "define a dimension");
  dims.bounds = d.Dimension("bnds", 2, "define a dimension");
  return dims;
}

// The time of the frames; with `bounded`, the interval of each step (time_bnds).
int DefineTime(const Definer& d, const Dimensions& dims, const EF_Module::TimeStamp& start,
               bool bounded) {
  const int time = d.Variable("time", NC_DOUBLE, {dims.time}, "define time");
  d.Text(time, "standard_name", "time");
  d.Text(time, "long_name", "time");
  d.Text(time, "units", HoursSince(start));
  d.Text(time, "calendar", "standard");
  d.Text(time, "axis", "T");
  if (bounded) d.Text(time, "bounds", "time_bnds");
  return time;
}

std::array<int, 2> DefineAxes(const Definer& d, const std::array<Axis, 2>& axes,
                              const Dimensions& dims) {
  std::array<int, 2> variables = {-1, -1};
  for (std::size_t a = 0; a < axes.size(); ++a) {
    variables[a] = d.Variable(axes[a].name, NC_DOUBLE, {dims.axes[a]}, "define a coordinate");
  }
  for (std::size_t a = 0; a < axes.size(); ++a) {
    d.Text(variables[a], "standard_name", axes[a].standard_name);
    d.Text(variables[a], "long_name", axes[a].long_name);
    d.Text(variables[a], "units", axes[a].units);
    d.Text(variables[a], "axis", axes[a].axis);
    d.Text(variables[a], "bounds", axes[a].bounds);
  }
  return variables;
}

// The grid mapping `crs`: the projection's parameters, the datum and ellipsoid of the
// grid's file as PROJ names and measures them, the WKT.
void DefineCrs(const Definer& d, const Grid& grid) {
  const int crs = d.Variable("crs", NC_INT, {}, "define crs");
  // PROJ names a system without a name "unknown": such names are left out.
  const auto text = [&d, crs](const char* name, const std::string& value) {
    if (value.empty() || value == "unknown") return;
    d.Text(crs, name, value);
  };
  const auto number = [&d, crs](const char* name, double value) { d.Number(crs, name, value); };
  if (grid.projection == Projection::kLatLong) {
    text("grid_mapping_name", "latitude_longitude");
    number("longitude_of_prime_meridian", 0.0);
  } else {
    text("grid_mapping_name", "transverse_mercator");
    number("longitude_of_central_meridian", grid.zone * 6.0 - 183.0);
    number("latitude_of_projection_origin", 0.0);
    number("scale_factor_at_central_meridian", kUtmScale);
    number("false_easting", kUtmFalseEasting);
    number("false_northing", 0.0);
  }
  const GridCrs system = CrsOf(grid);
  number("semi_major_axis", system.semi_major_axis);
  number("inverse_flattening", system.inverse_flattening);
  text("reference_ellipsoid_name", system.ellipsoid_name);
  text("horizontal_datum_name", system.datum_name);
  text("geographic_crs_name", system.geographic_name);
  if (grid.projection == Projection::kUtm) text("projected_crs_name", system.name);
  text("crs_wkt", system.wkt);
}

void DefineValues(const Definer& d, const Quantity& quantity, const Dimensions& dims, bool latlong,
                  const std::array<std::size_t, 3>& chunk) {
  const int values = d.Variable(quantity.variable.c_str(), NC_FLOAT,
                                {dims.time, dims.axes[0], dims.axes[1]}, "define the values");
  d.Check(nc_def_var_chunking(d.id(), values, NC_CHUNKED, chunk.data()), "chunk the values");
  d.Check(nc_def_var_deflate(d.id(), values, 1, 1, kDeflateLevel), "compress the values");
  const float fill = static_cast<float>(kNoValue);
  d.Check(nc_def_var_fill(d.id(), values, 0, &fill), "set the fill value");
  if (!quantity.standard_name.empty()) d.Text(values, "standard_name", quantity.standard_name);
  d.Text(values, "long_name", quantity.long_name);
  d.Text(values, "units", quantity.variable_units);
  d.Text(values, "grid_mapping", "crs");
  if (!latlong) d.Text(values, "coordinates", "lat lon");
  if (!quantity.cell_methods.empty()) d.Text(values, "cell_methods", quantity.cell_methods);
}

// The bounds of the steps and of the cells; for UTM the latitude and longitude of the cell
// centres and corners.
void DefineBounds(const Definer& d, const std::array<Axis, 2>& axes, const Dimensions& dims,
                  bool latlong, bool time_bounded, Variables& v) {
  if (time_bounded) {
    v.time_bounds =
        d.Variable("time_bnds", NC_DOUBLE, {dims.time, dims.bounds}, "define the time bounds");
  }
  for (std::size_t a = 0; a < axes.size(); ++a) {
    v.axis_bounds[a] = d.Variable(axes[a].bounds, NC_DOUBLE, {dims.axes[a], dims.bounds},
                                  "define the cell bounds");
  }
  if (latlong) return;
  const int vertex_dim = d.Dimension("nv4", kCorners, "define a dimension");
  for (std::size_t a = 0; a < kUtmGeographic.size(); ++a) {
    const Axis& axis = kUtmGeographic[a];
    v.geographic[a] =
        d.Variable(axis.name, NC_DOUBLE, {dims.axes[0], dims.axes[1]}, "define a coordinate");
    d.Check(nc_def_var_deflate(d.id(), v.geographic[a], 1, 1, kDeflateLevel),
            "compress a coordinate");
    d.Text(v.geographic[a], "standard_name", axis.standard_name);
    d.Text(v.geographic[a], "long_name", axis.long_name);
    d.Text(v.geographic[a], "units", axis.units);
    d.Text(v.geographic[a], "bounds", axis.bounds);
    v.geographic_bounds[a] = d.Variable(
        axis.bounds, NC_DOUBLE, {dims.axes[0], dims.axes[1], vertex_dim}, "define the cell bounds");
    d.Check(nc_def_var_deflate(d.id(), v.geographic_bounds[a], 1, 1, kDeflateLevel),
            "compress the cell bounds");
  }
}

void DefineGlobalAttributes(const Definer& d, const Quantity& quantity, const std::string& source,
                            const std::string& history) {
  d.Text(NC_GLOBAL, "Conventions", "CF-1.8");
  d.Text(NC_GLOBAL, "title", quantity.long_name + " gridded from " + source);
  d.Text(NC_GLOBAL, "source",
         "met-grid " + std::string(command_line::Version()) +
             ": inverse-distance weighting of the station series of " + source);
  d.Text(NC_GLOBAL, "history", history);
}

void WriteAxes(const Definer& d, const Grid& grid, const Variables& v) {
  const auto rows = static_cast<std::size_t>(grid.y_count);
  const auto columns = static_cast<std::size_t>(grid.x_count);
  std::vector<double> centres(rows);
  for (std::size_t j = 0; j < rows; ++j) centres[j] = grid.CentreY(static_cast<std::int32_t>(j));
  d.Check(nc_put_var_double(d.id(), v.axes[0], centres.data()), "write the coordinates");
  centres.resize(columns);
  for (std::size_t i = 0; i < columns; ++i) {
    centres[i] = grid.CentreX(static_cast<std::int32_t>(i));
  }
  d.Check(nc_put_var_double(d.id(), v.axes[1], centres.data()), "write the coordinates");
  d.Check(nc_put_var_double(d.id(), v.axis_bounds[0],
                            CellEdges(grid.y_origin, grid.y_delta, rows).data()),
          "write the cell bounds");
  d.Check(nc_put_var_double(d.id(), v.axis_bounds[1],
                            CellEdges(grid.x_origin, grid.x_delta, columns).data()),
          "write the cell bounds");
}

// The times of the frames; the step of an amount is the interval from its time to the
// next.
void WriteTimes(const Definer& d, std::size_t frames, std::int32_t delta_hours,
                const Variables& v) {
  if (frames == 0) return;
  std::vector<double> hours(frames);
  std::vector<double> bounds(2 * frames);
  for (std::size_t k = 0; k < frames; ++k) {
    hours[k] = static_cast<double>(k) * delta_hours;
    bounds[2 * k] = hours[k];
    bounds[2 * k + 1] = hours[k] + delta_hours;
  }
  const std::array<std::size_t, 2> start = {0, 0};
  const std::array<std::size_t, 2> count = {frames, 2};
  d.Check(nc_put_vara_double(d.id(), v.time, start.data(), count.data(), hours.data()),
          "write a time");
  if (v.time_bounds < 0) return;
  d.Check(nc_put_vara_double(d.id(), v.time_bounds, start.data(), count.data(), bounds.data()),
          "write a time");
}

}  // namespace

void NetcdfFile::Check(int status, const char* what) {
  Definer(id_, path_).Check(status, what);
}

NetcdfFile::NetcdfFile(const std::string& path, const Grid& grid, const Quantity& quantity,
                       const EF_Module::TimeStamp& start, std::int32_t delta_hours,
                       std::size_t frames, const std::string& source, const std::string& history,
                       unsigned workers)
    : path_(path) {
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

  const auto rows = static_cast<std::size_t>(grid.y_count);
  const auto columns = static_cast<std::size_t>(grid.x_count);
  const std::array<std::size_t, 3> chunk = ValueChunk(rows, columns);
  try {
    const Definer d(id_, path_);
    const bool latlong = grid.projection == Projection::kLatLong;
    const std::array<Axis, 2>& axes = latlong ? kLatLongAxes : kUtmAxes;
    const Dimensions dims = DefineDimensions(d, axes, grid);
    const bool time_bounded = quantity.cell_methods != kInstant;
    Variables v;
    v.time = DefineTime(d, dims, start, time_bounded);
    v.axes = DefineAxes(d, axes, dims);
    DefineCrs(d, grid);
    DefineValues(d, quantity, dims, latlong, chunk);
    DefineBounds(d, axes, dims, latlong, time_bounded, v);
    DefineGlobalAttributes(d, quantity, source, history);
    Check(nc_enddef(id_), "end its definitions");

    WriteAxes(d, grid, v);
    WriteTimes(d, frames, delta_hours, v);
    const int id = id_;
    id_ = -1;
    Check(nc_close(id), "complete its definitions");

    // The chunks that met-grid deflates itself, through the HDF5 library.
    std::string why = chunks_.Open(temporary_.name());
    if (!why.empty()) throw GridError(path_ + ": HDF5 cannot " + why);
    if (!latlong) {
      WriteGeographicChunks(chunks_, grid, {"lat", "lon", "lat_bnds", "lon_bnds"}, kDeflateLevel,
                            workers, path_);
    }
    const std::array<const char*, 5> names = {"time", axes[0].name, axes[1].name, "bnds", "nv4"};
    std::vector<std::size_t> values_chunk;
    values_ = chunks_.Dataset(DatasetOfVariable(quantity.variable, names), kDeflateLevel, frames,
                              values_chunk, why);
    if (values_ < 0) throw GridError(path_ + ": HDF5 cannot " + why);
    runs_ = std::make_unique<ChunkRuns>(ChunkShape{chunk[0], chunk[1], chunk[2], rows, columns,
                                                   static_cast<float>(kNoValue), kDeflateLevel});
  } catch (const std::bad_alloc&) {
    Abandon();
    throw GridError(path_ + ": cannot write: not enough memory for the values' chunks");
  } catch (...) {
    Abandon();
    throw;
  }
  write_ = [this](const DeflatedChunk& c) { WriteChunk(c); };
}

NetcdfFile::~NetcdfFile() {
  Abandon();
}

void NetcdfFile::Abandon() {
  chunks_.Close();
  if (id_ >= 0) nc_close(id_);
  id_ = -1;
  temporary_.Remove();
}

void NetcdfFile::WriteChunk(const DeflatedChunk& chunk) {
  const std::array<std::size_t, 3> offset = {chunk.frame, chunk.row, chunk.column};
  errno = 0;
  if (!chunks_.Write(values_, offset, chunk.bytes)) {
    throw GridError(path_ + ": HDF5 cannot write a chunk of the values" + SystemReason(errno));
  }
}

void NetcdfFile::WriteFrame(std::span<const float> values) {
  // The HDF5 library keeps what it prints per thread: a frame's failure is reported once,
  // in met-grid's own line, from whichever thread writes it.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  runs_->AddFrame(values, write_);
}

void NetcdfFile::EndFrames() {
  runs_->EndFrames(write_);
}

bool NetcdfFile::DeflateAhead() {
  return runs_ && runs_->DeflateOne();
}

void NetcdfFile::Close() {
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  runs_->Flush(write_);
  errno = 0;
  if (!chunks_.Close()) throw GridError(path_ + ": HDF5 cannot complete it" + SystemReason(errno));
}

std::size_t NetcdfFile::ChunkBytes(std::size_t rows, std::size_t columns) {
  const std::array<std::size_t, 3> chunk = ValueChunk(rows, columns);
  return ChunkRuns::Bytes(ChunkShape{chunk[0], chunk[1], chunk[2], rows, columns, 0.0f, 1});
}

void NetcdfFile::Commit() {
  // A result other than 0 is read as an errno value, which the generic category turns into text.
  if (const int status = temporary_.Rename(); status != 0) {
    const std::error_code error(status, std::generic_category());
    throw GridError(path_ + ": cannot write: " + error.message());
  }
}

}  // namespace met_grid
