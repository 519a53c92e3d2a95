#include "netcdf_file.h"

#include <netcdf.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "grid_error.h"
#include "idw_frame.h"
#include "output_file.h"

namespace met_grid {
namespace {

// Attempts at a temporary name that is not taken yet.
constexpr int kTemporaryNameTries = 100;
// A chunk holds one frame, or as many whole rows of it as fit in this many values.
constexpr std::size_t kChunkValues = std::size_t{1} << 20;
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
};
// Each projection's axes, y then x.
constexpr std::array<Axis, 2> kLatLongAxes = {{
    {"lat", "latitude", "latitude of the cell centre", "degrees_north", "Y"},
    {"lon", "longitude", "longitude of the cell centre", "degrees_east", "X"},
}};
constexpr std::array<Axis, 2> kUtmAxes = {{
    {"y", "projection_y_coordinate", "northing of the cell centre", "m", "Y"},
    {"x", "projection_x_coordinate", "easting of the cell centre", "m", "X"},
}};

std::string HoursSince(const EF_Module::TimeStamp& start) {
  char text[96];
  std::snprintf(text, sizeof text, "hours since %04d-%02d-%02d %02d:%02d:%02d", start.year,
                start.month, start.day, start.hour, start.minute, start.second);
  return text;
}

}  // namespace

void NetcdfFile::Check(int status, const char* what) {
  if (status == NC_NOERR) return;
  throw GridError(path_ + ": NetCDF cannot " + what + ": " + nc_strerror(status));
}

NetcdfFile::NetcdfFile(const std::string& path, const Grid& grid, const Quantity& quantity,
                       const EF_Module::TimeStamp& start, std::int32_t delta_hours,
                       const std::string& source, const std::string& crs_wkt)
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
  const std::string stem = path + ".tmp" + std::to_string(::getpid());
  int status = NC_EEXIST;
  for (int attempt = 0; attempt < kTemporaryNameTries && status == NC_EEXIST; ++attempt) {
    const std::string name = attempt == 0 ? stem : stem + "." + std::to_string(attempt);
    status = nc_create(name.c_str(), NC_NETCDF4 | NC_NOCLOBBER, &id_);
    if (status == NC_NOERR) temporary_ = name;
  }
  Check(status, "create it");

  try {
    const bool latlong = grid.projection == Projection::kLatLong;
    const std::array<Axis, 2>& axes = latlong ? kLatLongAxes : kUtmAxes;
    int time_dim = -1;
    std::array<int, 2> axis_dims = {-1, -1};
    std::array<int, 2> axis_vars = {-1, -1};
    Check(nc_def_dim(id_, "time", NC_UNLIMITED, &time_dim), "define time");
    Check(nc_def_dim(id_, axes[0].name, y_count_, &axis_dims[0]), "define a dimension");
    Check(nc_def_dim(id_, axes[1].name, x_count_, &axis_dims[1]), "define a dimension");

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

    for (std::size_t a = 0; a < axes.size(); ++a) {
      Check(nc_def_var(id_, axes[a].name, NC_DOUBLE, 1, &axis_dims[a], &axis_vars[a]),
            "define a coordinate");
    }
    for (std::size_t a = 0; a < axes.size(); ++a) {
      text(axis_vars[a], "standard_name", axes[a].standard_name);
      text(axis_vars[a], "long_name", axes[a].long_name);
      text(axis_vars[a], "units", axes[a].units);
      text(axis_vars[a], "axis", axes[a].axis);
    }

    if (!latlong) {
      int crs = -1;
      Check(nc_def_var(id_, "crs", NC_INT, 0, nullptr, &crs), "define crs");
      text(crs, "grid_mapping_name", "transverse_mercator");
      number(crs, "longitude_of_central_meridian", grid.zone * 6.0 - 183.0);
      number(crs, "latitude_of_projection_origin", 0.0);
      number(crs, "scale_factor_at_central_meridian", kUtmScale);
      number(crs, "false_easting", kUtmFalseEasting);
      number(crs, "false_northing", 0.0);
      number(crs, "semi_major_axis", kWgs84SemiMajorAxis);
      number(crs, "inverse_flattening", kWgs84InverseFlattening);
      text(crs, "epsg_code", "EPSG:" + std::to_string(32600 + grid.zone));
      if (!crs_wkt.empty()) text(crs, "crs_wkt", crs_wkt);
    }

    const std::array<int, 3> dims = {time_dim, axis_dims[0], axis_dims[1]};
    Check(nc_def_var(id_, quantity.variable.c_str(), NC_FLOAT, 3, dims.data(), &values_),
          "define the values");
    const std::size_t chunk_columns = std::min(x_count_, kChunkValues);
    const std::array<std::size_t, 3> chunk = {
        1, std::max<std::size_t>(1, std::min(y_count_, kChunkValues / chunk_columns)),
        chunk_columns};
    Check(nc_def_var_chunking(id_, values_, NC_CHUNKED, chunk.data()), "chunk the values");
    Check(nc_def_var_deflate(id_, values_, 1, 1, kDeflateLevel), "compress the values");
    const float fill = static_cast<float>(kNoValue);
    Check(nc_def_var_fill(id_, values_, 0, &fill), "set the fill value");
    if (!quantity.standard_name.empty()) text(values_, "standard_name", quantity.standard_name);
    text(values_, "long_name", quantity.long_name);
    text(values_, "units", quantity.variable_units);
    if (!latlong) text(values_, "grid_mapping", "crs");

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
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

void NetcdfFile::WriteFrame(std::size_t index, std::span<const float> values) {
  const double hours = static_cast<double>(index) * delta_hours_;
  const std::size_t at = index;
  Check(nc_put_var1_double(id_, time_, &at, &hours), "write a time");
  const std::array<std::size_t, 3> start = {index, 0, 0};
  const std::array<std::size_t, 3> count = {1, y_count_, x_count_};
  Check(nc_put_vara_float(id_, values_, start.data(), count.data(), values.data()),
        "write a frame");
}

void NetcdfFile::Close() {
  const int id = id_;
  id_ = -1;
  Check(nc_close(id), "complete it");
}

void NetcdfFile::Commit() {
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const std::error_code error(errno, std::generic_category());
    throw GridError(path_ + ": cannot write: " + error.message());
  }
  temporary_.clear();
}

}  // namespace met_grid
