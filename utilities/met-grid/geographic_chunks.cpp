#include "geographic_chunks.h"

#include <netcdf.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "frame_pipeline.h"
#include "grid_error.h"
#include "value_chunks.h"

namespace met_grid {
namespace {

// The corners of a cell, counterclockwise from the south-west, as (column, row) steps.
constexpr std::array<std::array<std::size_t, 2>, 4> kCorners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// The bands of rows of a tile's points per thread, taken in turn so that the threads end
// together.
constexpr std::size_t kBandsPerThread = 4;

// A tile of a variable's chunks: of the centres or of the corners, from its first cell.
struct Tile {
  bool corners = false;
  std::size_t row = 0;
  std::size_t column = 0;
};

// What a thread keeps from one part of the work to the next: its own PROJ set-up, the
// room it makes chunks in, and the chunk it made, waiting for its turn to be written.
struct Slot {
  std::optional<UtmZone> zone;
  std::optional<DoubleChunkDeflater> deflater;
  std::span<const unsigned char> bytes;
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

// The room the tiles are made in, one after the other: their points, and the most values
// of a chunk, which each thread takes room for once.
struct TileRoom {
  std::vector<Geographic> points;
  std::size_t most_values = 0;
};

// The points of a tile, unprojected: its cells' centres (rows x columns of the chunks) or
// the lines of its corners ((rows + 1) x (columns + 1)), row after row; those beyond the
// grid hold the fill value. They are kept in `points`, the room of every tile in turn.
class TilePoints {
 public:
  TilePoints(const Grid& grid, const Tile& tile, const std::vector<std::size_t>& chunk,
             std::vector<Geographic>& points)
      : grid_(grid),
        tile_(tile),
        rows_(chunk[0] + (tile.corners ? 1 : 0)),
        columns_(chunk[1] + (tile.corners ? 1 : 0)),
        points_(points) {
    points_.assign(rows_ * columns_, Geographic{NC_FILL_DOUBLE, NC_FILL_DOUBLE});
  }

  std::size_t rows() const { return rows_; }
  const Geographic& At(std::size_t y, std::size_t x) const { return points_[y * columns_ + x]; }

  // Unprojects the points of rows [from, to); any thread, each on rows of its own.
  void Unproject(const UtmZone& zone, std::size_t from, std::size_t to) {
    const auto grid_rows = static_cast<std::size_t>(grid_.y_count) + (tile_.corners ? 1 : 0);
    const auto grid_columns = static_cast<std::size_t>(grid_.x_count) + (tile_.corners ? 1 : 0);
    for (std::size_t y = from; y < to && tile_.row + y < grid_rows; ++y) {
      const double northing = Northing(tile_.row + y);
      for (std::size_t x = 0; x < columns_ && tile_.column + x < grid_columns; ++x) {
        points_[y * columns_ + x] = Unprojected(zone, Easting(tile_.column + x), northing);
      }
    }
  }

 private:
  double Northing(std::size_t row) const {
    return tile_.corners ? grid_.y_origin + static_cast<double>(row) * grid_.y_delta
                         : grid_.CentreY(static_cast<std::int32_t>(row));
  }
  double Easting(std::size_t column) const {
    return tile_.corners ? grid_.x_origin + static_cast<double>(column) * grid_.x_delta
                         : grid_.CentreX(static_cast<std::int32_t>(column));
  }

  const Grid& grid_;
  Tile tile_;
  std::size_t rows_;
  std::size_t columns_;
  std::vector<Geographic>& points_;
};

// One chunk of a tile: of the latitudes or the longitudes, and for the corners, those
// from `first` on.
struct TileChunk {
  bool latitude = true;
  std::size_t first = 0;
};

// The values of a tile's chunk (chunk[0] x chunk[1] cells, and chunk[2] corners of each
// for the corners' variables): for the centres, the points as they are; for the corners,
// corners [first, first + chunk[2]) of each cell of the grid, the fill value beyond; set
// in `values`, begun here.
void ChunkValues(const Grid& grid, const Tile& tile, const TilePoints& points,
                 const std::vector<std::size_t>& chunk, const TileChunk& which,
                 DoubleChunkDeflater& values) {
  const auto take = [&which](const Geographic& point) {
    return which.latitude ? point.latitude : point.longitude;
  };
  const std::size_t rows = chunk[0];
  const std::size_t columns = chunk[1];
  if (!tile.corners) {
    values.Start(rows * columns, NC_FILL_DOUBLE);
    for (std::size_t y = 0; y < rows; ++y) {
      for (std::size_t x = 0; x < columns; ++x) values.Set(y * columns + x, take(points.At(y, x)));
    }
    return;
  }
  const std::size_t count = chunk[2];
  values.Start(rows * columns * count, NC_FILL_DOUBLE);
  for (std::size_t y = 0; y < rows && tile.row + y < static_cast<std::size_t>(grid.y_count); ++y) {
    for (std::size_t x = 0; x < columns && tile.column + x < static_cast<std::size_t>(grid.x_count);
         ++x) {
      for (std::size_t k = 0; k < count && which.first + k < kCorners.size(); ++k) {
        const std::array<std::size_t, 2>& step = kCorners[which.first + k];
        values.Set((y * columns + x) * count + k, take(points.At(y + step[1], x + step[0])));
      }
    }
  }
}

// Writes the chunks of `tile` of the variables `datasets`: its points unprojected by every
// thread, a band of rows each at a time, then its chunks deflated by every thread, a chunk
// each at a time, and written in their order.
void WriteTile(DirectChunks& file, const Grid& grid, const Tile& tile,
               const std::vector<std::size_t>& chunk, const std::array<int, 2>& datasets, int level,
               unsigned workers, std::vector<Slot>& slots, TileRoom& room,
               const std::string& path) {
  TilePoints points(grid, tile, chunk, room.points);
  const std::size_t bands = std::min<std::size_t>(points.rows(), kBandsPerThread * slots.size());
  ComputeInOrder(
      bands, workers, slots,
      [&](std::size_t band, Slot& slot) {
        if (!slot.zone) slot.zone.emplace(grid.zone);
        points.Unproject(*slot.zone, points.rows() * band / bands,
                         points.rows() * (band + 1) / bands);
      },
      [](std::size_t, Slot&) {});
  std::vector<TileChunk> chunks;
  const std::size_t corners = tile.corners ? kCorners.size() : 1;
  const std::size_t per_chunk = tile.corners ? chunk[2] : 1;
  for (std::size_t first = 0; first < corners; first += per_chunk) {
    chunks.push_back({true, first});
    chunks.push_back({false, first});
  }
  ComputeInOrder(
      chunks.size(), workers, slots,
      [&](std::size_t c, Slot& slot) {
        if (!slot.deflater) slot.deflater.emplace(level, room.most_values);
        ChunkValues(grid, tile, points, chunk, chunks[c], *slot.deflater);
        slot.bytes = slot.deflater->Deflate();
      },
      [&](std::size_t c, Slot& slot) {
        std::vector<std::size_t> offset = {tile.row, tile.column};
        if (tile.corners) offset.push_back(chunks[c].first);
        if (!file.Write(datasets[chunks[c].latitude ? 0 : 1], offset, slot.bytes)) {
          throw GridError(path + ": HDF5 cannot write the latitudes and longitudes");
        }
      });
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
  // The room of the largest tile, taken once: the others fit in it.
  TileRoom room;
  const std::size_t centres = chunks[0][0] * chunks[0][1];
  room.points.reserve(std::max(centres, (chunks[2][0] + 1) * (chunks[2][1] + 1)));
  room.most_values = std::max(centres, chunks[2][0] * chunks[2][1] * chunks[2][2]);
  for (const Tile& tile : tiles) {
    WriteTile(file, grid, tile, tile.corners ? chunks[2] : chunks[0],
              tile.corners ? std::array<int, 2>{datasets[2], datasets[3]}
                           : std::array<int, 2>{datasets[0], datasets[1]},
              level, workers, slots, room, path);
  }
}

}  // namespace met_grid
