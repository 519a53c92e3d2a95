// The values' chunks as met-grid shuffles them for the NetCDF: byte b of the value at frame
// t, row y, column x of a chunk's tile at b x (chunk values) + (t x rows + y) x columns +
// x, the fill value where the tile reaches past the frame or the run past its last frame;
// the fast way and the value-by-value way give the same bytes.
#include "value_chunks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct ShuffleCase {
  std::size_t frames;  // per chunk
  std::size_t tile_rows;
  std::size_t tile_columns;
  std::size_t rows;  // of a frame
  std::size_t columns;
  std::size_t run_frames;  // in the run
  std::size_t row;         // the tile's first cell
  std::size_t column;
};

// Values whose four bytes all differ from one value to the next.
std::vector<float> RunOf(const ShuffleCase& c) {
  std::vector<float> run(c.run_frames * c.rows * c.columns);
  for (std::size_t n = 0; n < run.size(); ++n) {
    const auto bits = static_cast<std::uint32_t>(n * 0x01030507u + 0x10204080u);
    std::memcpy(&run[n], &bits, sizeof bits);
  }
  return run;
}

std::vector<unsigned char> Expected(const ShuffleCase& c, const std::vector<float>& run,
                                    float fill) {
  const std::size_t values = c.frames * c.tile_rows * c.tile_columns;
  std::vector<unsigned char> out(values * sizeof(float));
  for (std::size_t t = 0; t < c.frames; ++t) {
    for (std::size_t y = 0; y < c.tile_rows; ++y) {
      for (std::size_t x = 0; x < c.tile_columns; ++x) {
        const bool inside = t < c.run_frames && c.row + y < c.rows && c.column + x < c.columns;
        const float value =
            inside ? run[(t * c.rows + c.row + y) * c.columns + c.column + x] : fill;
        unsigned char bytes[sizeof(float)];
        std::memcpy(bytes, &value, sizeof bytes);
        const std::size_t at = (t * c.tile_rows + y) * c.tile_columns + x;
        for (std::size_t b = 0; b < sizeof bytes; ++b) out[b * values + at] = bytes[b];
      }
    }
  }
  return out;
}

TEST(ValueChunks, ShuffledBytesAreTheFilterOnesBothWays) {
  const ShuffleCase cases[] = {
      {16, 64, 64, 130, 130, 16, 64, 0},    // a tile inside the frame
      {16, 64, 64, 130, 130, 16, 64, 128},  // two columns of the frame, the rest fill
      {16, 64, 64, 70, 130, 8, 64, 64},     // past the last row and the run's last frame
      {3, 5, 30, 5, 30, 3, 0, 0},           // a whole small frame: 16 values and 14 after
      {2, 4, 17, 9, 17, 1, 8, 0},           // one row of a frame of 17 columns
  };
  constexpr float kFill = -999.0f;
  for (const ShuffleCase& c : cases) {
    const met_grid::ChunkShape shape = {
        c.frames, c.tile_rows, c.tile_columns, c.rows, c.columns, kFill, 1};
    const std::vector<float> run = RunOf(c);
    const std::vector<unsigned char> expected = Expected(c, run, kFill);
    for (const met_grid::ShuffleWay way :
         {met_grid::ShuffleWay::kFastest, met_grid::ShuffleWay::kEachValue}) {
      std::vector<unsigned char> out(expected.size());
      met_grid::ShuffleChunk(shape, run, c.run_frames, c.row, c.column, out.data(), way);
      EXPECT_TRUE(out == expected)
          << c.tile_columns << " columns of tile at " << c.row << ", " << c.column
          << (way == met_grid::ShuffleWay::kFastest ? ", the fast way" : ", value by value");
    }
  }
}

}  // namespace
