// The chunks deflated ahead: a chunk is taken for its exact input only (a tile at the
// frame's corner, of the last run, which lacks frames), with zlib's bytes, once.
#include "precompressed_chunks.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

#include "deflate_hook.h"

namespace {

using met_grid::ChunkShape;
using met_grid::PrecompressedChunks;

constexpr ChunkShape kShape = {3, 2, 2, 3, 5, -999.0f, 1};  // 3 frames of 2 x 2 tiles
constexpr std::size_t kCells = kShape.rows * kShape.columns;

float Value(std::size_t frame, std::size_t cell) {
  return static_cast<float>(frame) * 100.0f + static_cast<float>(cell) * 0.25f - 1.0f;
}

// The chunk at tile (`row`, `column`) over the frames from `first` (of `frames` in all),
// as the shuffle filter hands it to deflate: byte 0 of every value, then byte 1, ...
std::vector<unsigned char> ShuffledChunk(std::size_t first, std::size_t frames, std::size_t row,
                                         std::size_t column) {
  std::vector<float> values;
  for (std::size_t t = 0; t < kShape.frames; ++t) {
    for (std::size_t y = row; y < row + kShape.tile_rows; ++y) {
      for (std::size_t x = column; x < column + kShape.tile_columns; ++x) {
        const bool inside = first + t < frames && y < kShape.rows && x < kShape.columns;
        values.push_back(inside ? Value(first + t, y * kShape.columns + x) : kShape.fill);
      }
    }
  }
  std::vector<unsigned char> shuffled(values.size() * sizeof(float));
  for (std::size_t i = 0; i < values.size(); ++i) {
    unsigned char bytes[sizeof(float)];
    std::memcpy(bytes, &values[i], sizeof(float));
    for (std::size_t b = 0; b < sizeof(float); ++b) shuffled[b * values.size() + i] = bytes[b];
  }
  return shuffled;
}

std::vector<unsigned char> ZlibDeflated(const std::vector<unsigned char>& input) {
  uLongf size = compressBound(static_cast<uLong>(input.size()));
  std::vector<unsigned char> deflated(size);
  EXPECT_EQ(met_grid::ZlibCompress2(deflated.data(), &size, input.data(), input.size(), 1), Z_OK);
  deflated.resize(size);
  return deflated;
}

TEST(PrecompressedChunks, AChunkIsTakenForItsExactInputOnly) {
  constexpr std::size_t kFrames = 4;  // a run of 3, then a run of 1
  PrecompressedChunks chunks(kShape);
  std::array<float, kCells> frame{};
  const auto add = [&](std::size_t k) {
    for (std::size_t c = 0; c < kCells; ++c) frame[c] = Value(k, c);
    chunks.AddFrame(k, frame);
  };
  const auto deflate_ahead = [&] {
    std::size_t deflated = 0;
    while (chunks.CompressAhead()) ++deflated;
    return deflated;
  };
  std::vector<unsigned char> taken;
  for (std::size_t k = 0; k < 3; ++k) add(k);
  EXPECT_EQ(deflate_ahead(), 6u);  // 2 rows x 3 columns of tiles
  const std::vector<unsigned char> first = ShuffledChunk(0, kFrames, 0, 0);
  ASSERT_TRUE(chunks.Take(first, 1, taken));
  EXPECT_EQ(taken, ZlibDeflated(first));

  // The first frame of the next run ends the run: chunks deflated ahead that the library
  // did not take yet are kept, with their input.
  add(3);
  EXPECT_EQ(deflate_ahead(), 0u) << "the last run is not ready before EndFrames";
  const std::vector<unsigned char> kept = ShuffledChunk(0, kFrames, 0, 2);
  ASSERT_TRUE(chunks.Take(kept, 1, taken));
  EXPECT_EQ(taken, ZlibDeflated(kept));

  chunks.EndFrames();
  EXPECT_EQ(deflate_ahead(), 6u);
  const std::vector<unsigned char> corner = ShuffledChunk(3, kFrames, 2, 4);
  std::vector<unsigned char> altered = corner;
  altered[altered.size() / 2] ^= 1;
  EXPECT_FALSE(chunks.Take(altered, 1, taken));
  EXPECT_FALSE(chunks.Take(corner, 6, taken)) << "another level";
  ASSERT_TRUE(chunks.Take(corner, 1, taken));
  EXPECT_EQ(taken, ZlibDeflated(corner));
  EXPECT_FALSE(chunks.Take(corner, 1, taken)) << "taken once";
  EXPECT_FALSE(chunks.Take(first, 1, taken)) << "taken once";
}

}  // namespace
