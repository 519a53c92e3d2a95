#include "geographic_chunks.h"

#include <netcdf.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "frame_pipeline.h"
#include "grid_error.h"
#include "value_chunks.h"

namespace met_grid {
namespace {

// The corners of a cell, counterclockwise from the south-west, as (column, row) steps.
constexpr std::array<std::array<std::size_t, 2>, 4> kCorners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// A tile of a variable's chunks: of the centres or of the corners, from its first cell.
struct Tile {
  bool corners = false;
  std::size_t row = 0;
  std::size_t column = 0;
};

// A chunk made, waiting for its turn to be written.
struct Piece {
  int dataset = -1;
  std::vector<std::size_t> offset;
  std::vector<unsigned char> bytes;
};

// What one thread needs for a tile.
struct Slot {
  std::optional<UtmZone> zone;
  std::vector<Geographic> points;
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  std::vector<Piece> pieces;
};

// The tiles of chunks of `chunk` rows x columns over the grid.
void AddTiles(const Grid& grid, bool corners, const std::vector<std::size_t>& chunk,
              std::vector<Tile>& tiles) {
  for (std::size_t row = 0; row < static_cast<std::size_t>(grid.y_count); row += chunk[0]) {
    for (std::size_t column = 0; column < static_cast<std::size_t>(grid.x_count);
         column += chunk[1]) {
      tiles.push_back({corners, row, column});
    }
  }
}

Geographic Unprojected(const UtmZone& zone, double easting, double northing) {
  return zone.Unproject(easting, northing).value_or(Geographic{NC_FILL_DOUBLE, NC_FILL_DOUBLE});
}

// The chunks of the centres' tile: latitude, then longitude.
void CentreTile(const Grid& grid, const Tile& tile, const std::vector<std::size_t>& chunk,
                Slot& slot) {
  const std::size_t rows = chunk[0];
  const std::size_t columns = chunk[1];
  slot.latitudes.assign(rows * columns, NC_FILL_DOUBLE);
  slot.longitudes.assign(rows * columns, NC_FILL_DOUBLE);
  for (std::size_t y = 0; y < rows && tile.row + y < static_cast<std::size_t>(grid.y_count); ++y) {
    const double northing = grid.CentreY(static_cast<std::int32_t>(tile.row + y));
    for (std::size_t x = 0; x < columns && tile.column + x < static_cast<std::size_t>(grid.x_count);
         ++x) {
      const Geographic centre = Unprojected(
          *slot.zone, grid.CentreX(static_cast<std::int32_t>(tile.column + x)), northing);
      slot.latitudes[y * columns + x] = centre.latitude;
      slot.longitudes[y * columns + x] = centre.longitude;
    }
  }
}

// The lines of corners of the corners' tile: (rows + 1) x (columns + 1) points.
void CornerLines(const Grid& grid, const Tile& tile, std::size_t rows, std::size_t columns,
                 Slot& slot) {
  slot.points.assign((rows + 1) * (columns + 1), Geographic{NC_FILL_DOUBLE, NC_FILL_DOUBLE});
  for (std::size_t y = 0; y <= rows && tile.row + y <= static_cast<std::size_t>(grid.y_count);
       ++y) {
    const double northing = grid.y_origin + static_cast<double>(tile.row + y) * grid.y_delta;
    for (std::size_t x = 0;
         x <= columns && tile.column + x <= static_cast<std::size_t>(grid.x_count); ++x) {
      slot.points[y * (columns + 1) + x] = Unprojected(
          *slot.zone, grid.x_origin + static_cast<double>(tile.column + x) * grid.x_delta,
          northing);
    }
  }
}

// The corners of the tile's cells for corners [first, first + count) of each, as chunks.
void CornerChunk(const Grid& grid, const Tile& tile, const std::vector<std::size_t>& chunk,
                 std::size_t first, Slot& slot) {
  const std::size_t rows = chunk[0];
  const std::size_t columns = chunk[1];
  const std::size_t count = chunk[2];
  slot.latitudes.assign(rows * columns * count, NC_FILL_DOUBLE);
  slot.longitudes.assign(rows * columns * count, NC_FILL_DOUBLE);
  for (std::size_t y = 0; y < rows && tile.row + y < static_cast<std::size_t>(grid.y_count); ++y) {
    for (std::size_t x = 0; x < columns && tile.column + x < static_cast<std::size_t>(grid.x_count);
         ++x) {
      for (std::size_t k = 0; k < count && first + k < kCorners.size(); ++k) {
        const std::array<std::size_t, 2>& step = kCorners[first + k];
        const Geographic& corner = slot.points[(y + step[1]) * (columns + 1) + x + step[0]];
        slot.latitudes[(y * columns + x) * count + k] = corner.latitude;
        slot.longitudes[(y * columns + x) * count + k] = corner.longitude;
      }
    }
  }
}

}  // namespace

void WriteGeographicChunks(DirectChunks& file, const Grid& grid,
                           const std::array<std::string, 4>& names, int level, unsigned workers,
                           const std::string& path) {
  std::array<int, 4> datasets{};
  std::array<std::vector<std::size_t>, 4> chunks;
  for (std::size_t v = 0; v < names.size(); ++v) {
    std::string why;
    datasets[v] = file.Dataset(names[v], level, 0, chunks[v], why);
    if (datasets[v] < 0) throw GridError(path + ": HDF5 cannot " + why);
  }
  if (chunks[0].size() != 2 || chunks[1] != chunks[0] || chunks[2].size() != 3 ||
      chunks[3] != chunks[2]) {
    throw GridError(path + ": HDF5 cannot find the chunks of the latitudes and longitudes");
  }
  std::vector<Tile> tiles;
  AddTiles(grid, false, chunks[0], tiles);
  AddTiles(grid, true, chunks[2], tiles);
  std::vector<Slot> slots(std::size_t{workers} + 1);
  const auto add = [level](Slot& slot, int latitude, int longitude,
                           std::vector<std::size_t> offset) {
    slot.pieces.push_back({latitude, offset, ShuffledAndDeflated(slot.latitudes, level)});
    slot.pieces.push_back(
        {longitude, std::move(offset), ShuffledAndDeflated(slot.longitudes, level)});
  };
  ComputeInOrder(
      tiles.size(), workers, slots,
      [&](std::size_t t, Slot& slot) {
        if (!slot.zone) slot.zone.emplace(grid.zone);
        const Tile& tile = tiles[t];
        slot.pieces.clear();
        if (!tile.corners) {
          CentreTile(grid, tile, chunks[0], slot);
          add(slot, datasets[0], datasets[1], {tile.row, tile.column});
          return;
        }
        CornerLines(grid, tile, chunks[2][0], chunks[2][1], slot);
        for (std::size_t first = 0; first < kCorners.size(); first += chunks[2][2]) {
          CornerChunk(grid, tile, chunks[2], first, slot);
          add(slot, datasets[2], datasets[3], {tile.row, tile.column, first});
        }
      },
      [&](std::size_t, Slot& slot) {
        for (const Piece& piece : slot.pieces) {
          if (!file.Write(piece.dataset, piece.offset, piece.bytes)) {
            throw GridError(path + ": HDF5 cannot write the latitudes and longitudes");
          }
        }
        slot.pieces.clear();
      });
}

}  // namespace met_grid
