// A UTM grid's latitudes and longitudes of the cell centres and corners, written as chunks
// by met-grid, read back through the NetCDF library: every value is the cell's point taken
// back by PROJ, bit for bit, over grids of several tiles of chunks (tiles reaching past the
// grid, the corners split over chunks), on one thread and on several.
#include "geographic_chunks.h"

#include <gtest/gtest.h>
#include <netcdf.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "direct_chunks.h"
#include "geometry.h"
#include "grid_geometry/utm_zone.h"
#include "program_run.h"

namespace {

struct TileCase {
  const char* name;
  std::size_t rows;  // of the grid
  std::size_t columns;
  std::array<std::size_t, 2> centre_chunk;  // rows, columns
  std::array<std::size_t, 3> corner_chunk;  // rows, columns, corners
};

constexpr std::array<TileCase, 3> kCases = {{
    {"one tile each", 5, 6, {5, 6}, {5, 6, 4}},
    {"tiles past the grid, corners in twos", 7, 10, {3, 4}, {3, 4, 2}},
    {"corner tiles larger than the centres'", 9, 8, {2, 3}, {5, 5, 1}},
}};

// Defines lat, lon (y, x) and lat_bnds, lon_bnds (y, x, nv4) as met-grid's NetCDF does,
// shuffled and deflated at level 1, with the case's chunks.
void DefineFile(const std::string& path, const TileCase& c) {
  int id = -1;
  ASSERT_EQ(nc_create(path.c_str(), NC_NETCDF4 | NC_CLOBBER, &id), NC_NOERR);
  int y = -1, x = -1, nv4 = -1;
  ASSERT_EQ(nc_def_dim(id, "y", c.rows, &y), NC_NOERR);
  ASSERT_EQ(nc_def_dim(id, "x", c.columns, &x), NC_NOERR);
  ASSERT_EQ(nc_def_dim(id, "nv4", 4, &nv4), NC_NOERR);
  for (const char* name : {"lat", "lon", "lat_bnds", "lon_bnds"}) {
    const bool corners = std::string(name).ends_with("_bnds");
    const std::array<int, 3> dims = {y, x, nv4};
    int variable = -1;
    ASSERT_EQ(nc_def_var(id, name, NC_DOUBLE, corners ? 3 : 2, dims.data(), &variable), NC_NOERR);
    const std::size_t* chunk = corners ? c.corner_chunk.data() : c.centre_chunk.data();
    ASSERT_EQ(nc_def_var_chunking(id, variable, NC_CHUNKED, chunk), NC_NOERR);
    ASSERT_EQ(nc_def_var_deflate(id, variable, 1, 1, 1), NC_NOERR);
  }
  ASSERT_EQ(nc_close(id), NC_NOERR);
}

std::vector<double> Values(const std::string& path, const char* name, std::size_t count) {
  std::vector<double> values(count, 0.0);
  int id = -1;
  int variable = -1;
  EXPECT_EQ(nc_open(path.c_str(), NC_NOWRITE, &id), NC_NOERR);
  EXPECT_EQ(nc_inq_varid(id, name, &variable), NC_NOERR);
  EXPECT_EQ(nc_get_var_double(id, variable, values.data()), NC_NOERR);
  nc_close(id);
  return values;
}

TEST(GeographicChunks, EveryCentreAndCornerIsItsPointTakenBack) {
  const program_run::ScratchDir dir;
  const grid_geometry::UtmZone zone(17);
  for (const TileCase& c : kCases) {
    for (const unsigned workers : {0u, 2u}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(workers) + " workers");
      met_grid::Grid grid;
      grid.projection = met_grid::Projection::kUtm;
      grid.zone = 17;
      grid.x_origin = 300000.0;
      grid.y_origin = 4800000.0;
      grid.x_delta = 1500.0;
      grid.y_delta = 1000.0;
      grid.x_count = static_cast<std::int32_t>(c.columns);
      grid.y_count = static_cast<std::int32_t>(c.rows);
      const std::string path = (dir.path() / "geographic.nc").string();
      DefineFile(path, c);
      met_grid::DirectChunks file;
      ASSERT_EQ(file.Open(path), "");
      met_grid::WriteGeographicChunks(file, grid, {"lat", "lon", "lat_bnds", "lon_bnds"}, 1,
                                      workers, path);
      ASSERT_TRUE(file.Close());

      const std::size_t cells = c.rows * c.columns;
      const std::vector<double> lat = Values(path, "lat", cells);
      const std::vector<double> lon = Values(path, "lon", cells);
      const std::vector<double> lat_corners = Values(path, "lat_bnds", 4 * cells);
      const std::vector<double> lon_corners = Values(path, "lon_bnds", 4 * cells);
      for (std::size_t j = 0; j < c.rows; ++j) {
        for (std::size_t i = 0; i < c.columns; ++i) {
          const std::size_t cell = j * c.columns + i;
          const auto centre = zone.Unproject(grid.CentreX(static_cast<std::int32_t>(i)),
                                             grid.CentreY(static_cast<std::int32_t>(j)));
          ASSERT_TRUE(centre.has_value());
          EXPECT_EQ(lat[cell], centre->latitude) << "cell " << j << ", " << i;
          EXPECT_EQ(lon[cell], centre->longitude) << "cell " << j << ", " << i;
          // Counterclockwise from the south-west.
          const std::array<std::array<std::size_t, 2>, 4> steps = {
              {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
          for (std::size_t k = 0; k < steps.size(); ++k) {
            const auto corner =
                zone.Unproject(grid.x_origin + static_cast<double>(i + steps[k][0]) * grid.x_delta,
                               grid.y_origin + static_cast<double>(j + steps[k][1]) * grid.y_delta);
            ASSERT_TRUE(corner.has_value());
            EXPECT_EQ(lat_corners[4 * cell + k], corner->latitude) << "cell " << j << ", " << i;
            EXPECT_EQ(lon_corners[4 * cell + k], corner->longitude) << "cell " << j << ", " << i;
          }
        }
      }
    }
  }
}

}  // namespace
