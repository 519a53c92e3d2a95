#include "precompressed_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "deflate_hook.h"

namespace met_grid {
namespace {

// Chunks deflated ahead that the library had not written out when their run ended are
// kept, with their input, until the next run ends: at most this many.
constexpr std::size_t kMostLeftovers = 4;

}  // namespace

PrecompressedChunks::PrecompressedChunks(const ChunkShape& shape)
    : shape_(shape), frames_(shape.frames * shape.rows * shape.columns) {}

std::size_t PrecompressedChunks::ChunkBytes() const {
  return shape_.frames * shape_.tile_rows * shape_.tile_columns * sizeof(float);
}

void PrecompressedChunks::TileRow(const Chunk& chunk, std::size_t t, std::size_t y,
                                  float* out) const {
  const std::size_t row = chunk.row + y;
  const bool inside = t < run_frames_ && row < shape_.rows;
  const std::size_t known =
      inside ? std::min(shape_.tile_columns, shape_.columns - chunk.column) : 0;
  if (known > 0) {
    const float* from = frames_.data() + (t * shape_.rows + row) * shape_.columns + chunk.column;
    std::copy(from, from + known, out);
  }
  std::fill(out + known, out + shape_.tile_columns, shape_.fill);
}

namespace {

// Spreads the bytes of `count` values as the shuffle filter does: byte b of value x at
// out[b * stride + x].
void ShuffleBytes(const float* values, std::size_t count, std::size_t stride, unsigned char* out) {
  for (std::size_t x = 0; x < count; ++x) {
    unsigned char bytes[sizeof(float)];
    std::memcpy(bytes, &values[x], sizeof bytes);
    for (std::size_t b = 0; b < sizeof(float); ++b) out[b * stride + x] = bytes[b];
  }
}

}  // namespace

// The shuffle filter's bytes: byte b of every value, then byte b + 1 of every value, ...
void PrecompressedChunks::Shuffled(const Chunk& chunk, unsigned char* out) const {
  const std::size_t values = shape_.frames * shape_.tile_rows * shape_.tile_columns;
  std::vector<float> row(shape_.tile_columns);
  std::size_t at = 0;
  for (std::size_t t = 0; t < shape_.frames; ++t) {
    for (std::size_t y = 0; y < shape_.tile_rows; ++y, at += shape_.tile_columns) {
      TileRow(chunk, t, y, row.data());
      ShuffleBytes(row.data(), row.size(), values, out + at);
    }
  }
}

bool PrecompressedChunks::Matches(const Chunk& chunk, std::span<const unsigned char> input) const {
  if (input.size() != ChunkBytes()) return false;
  // Row by row: the row's bytes as the shuffle lays them out, against the input's.
  const std::size_t values = shape_.frames * shape_.tile_rows * shape_.tile_columns;
  std::vector<float> row(shape_.tile_columns);
  std::vector<unsigned char> row_bytes(sizeof(float) * shape_.tile_columns);
  std::size_t at = 0;
  for (std::size_t t = 0; t < shape_.frames; ++t) {
    for (std::size_t y = 0; y < shape_.tile_rows; ++y, at += shape_.tile_columns) {
      TileRow(chunk, t, y, row.data());
      ShuffleBytes(row.data(), row.size(), shape_.tile_columns, row_bytes.data());
      for (std::size_t b = 0; b < sizeof(float); ++b) {
        if (std::memcmp(row_bytes.data() + b * shape_.tile_columns, input.data() + b * values + at,
                        shape_.tile_columns) != 0) {
          return false;
        }
      }
    }
  }
  return true;
}

std::vector<unsigned char> PrecompressedChunks::Deflated(const Chunk& chunk) const {
  std::vector<unsigned char> input(ChunkBytes());
  Shuffled(chunk, input.data());
  uLongf size = compressBound(static_cast<uLong>(input.size()));
  std::vector<unsigned char> deflated(size);
  if (ZlibCompress2(deflated.data(), &size, input.data(), static_cast<uLong>(input.size()),
                    shape_.level) != Z_OK) {
    return {};
  }
  deflated.resize(size);
  deflated.shrink_to_fit();
  return deflated;
}

void PrecompressedChunks::AddFrame(std::size_t index, std::span<const float> values) {
  if (broken_) return;
  const std::size_t cells = shape_.rows * shape_.columns;
  const std::size_t in_run = index % shape_.frames;
  if (index != next_frame_ || values.size() != cells) {
    broken_ = true;
    std::unique_lock<std::mutex> lock(mutex_);
    EndRun(lock);
    return;
  }
  if (in_run == 0 && index > 0) {
    std::unique_lock<std::mutex> lock(mutex_);
    EndRun(lock);
    if (broken_) return;
  }
  std::copy(values.begin(), values.end(),
            frames_.begin() + static_cast<std::ptrdiff_t>(in_run * cells));
  ++next_frame_;
  if (in_run + 1 == shape_.frames) Ready(shape_.frames);
}

void PrecompressedChunks::EndFrames() {
  if (broken_) return;
  const std::size_t in_run = next_frame_ % shape_.frames;
  if (in_run != 0) Ready(in_run);
}

void PrecompressedChunks::Ready(std::size_t frames) {
  std::unique_lock<std::mutex> lock(mutex_);
  deflated_one_.wait(lock, [this] { return deflating_ == 0; });
  chunks_.clear();
  for (std::size_t row = 0; row < shape_.rows; row += shape_.tile_rows) {
    for (std::size_t column = 0; column < shape_.columns; column += shape_.tile_columns) {
      chunks_.push_back({row, column, State::kWaiting, {}});
    }
  }
  run_frames_ = frames;
  first_open_ = 0;
  last_open_ = chunks_.size();
}

void PrecompressedChunks::EndRun(std::unique_lock<std::mutex>& lock) {
  deflated_one_.wait(lock, [this] { return deflating_ == 0; });
  // A run none of whose chunks the library asked for: its calls do not come here (or the
  // chunks are not what they seem), and deflating ahead would be work thrown away.
  if (!chunks_.empty() && !asked_) broken_ = true;
  asked_ = false;
  leftovers_.clear();
  try {
    for (Chunk& chunk : chunks_) {
      if (broken_ || leftovers_.size() == kMostLeftovers) break;
      if (chunk.state != State::kDeflated) continue;
      Leftover leftover;
      leftover.input.resize(ChunkBytes());
      Shuffled(chunk, leftover.input.data());
      leftover.deflated = std::move(chunk.deflated);
      leftovers_.push_back(std::move(leftover));
    }
  } catch (const std::bad_alloc&) {
    // Leftovers not kept are deflated on the spot.
  }
  chunks_.clear();
  first_open_ = 0;
  last_open_ = 0;
  if (broken_) std::vector<float>().swap(frames_);
}

bool PrecompressedChunks::CompressAhead() {
  std::unique_lock<std::mutex> lock(mutex_);
  // From the last chunk back, as the library writes them out from the first.
  while (last_open_ > 0 && chunks_[last_open_ - 1].state != State::kWaiting) --last_open_;
  if (last_open_ == 0) return false;
  Chunk& chunk = chunks_[--last_open_];
  chunk.state = State::kDeflating;
  ++deflating_;
  lock.unlock();
  std::vector<unsigned char> deflated;
  try {
    deflated = Deflated(chunk);
  } catch (const std::bad_alloc&) {
    // Deflated on the spot, as a chunk that zlib refused here.
  }
  lock.lock();
  chunk.deflated = std::move(deflated);
  // A chunk not deflated here is left to the filter, which deflates it on the spot.
  chunk.state = chunk.deflated.empty() ? State::kDone : State::kDeflated;
  --deflating_;
  lock.unlock();
  deflated_one_.notify_all();
  return true;
}

bool PrecompressedChunks::Take(std::span<const unsigned char> input, int level,
                               std::vector<unsigned char>& deflated) {
  if (level != shape_.level) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  for (auto leftover = leftovers_.begin(); leftover != leftovers_.end(); ++leftover) {
    if (leftover->input.size() == input.size() &&
        std::memcmp(leftover->input.data(), input.data(), input.size()) == 0) {
      deflated = std::move(leftover->deflated);
      leftovers_.erase(leftover);
      asked_ = true;
      return true;
    }
  }
  // From the first chunk not taken: the library writes a run's chunks out in their order.
  const std::size_t count = chunks_.size();
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t c = (first_open_ + n) % count;
    Chunk& chunk = chunks_[c];
    if (chunk.state == State::kDone || !Matches(chunk, input)) continue;
    asked_ = true;
    deflated_one_.wait(lock, [&chunk] { return chunk.state != State::kDeflating; });
    const bool ahead = chunk.state == State::kDeflated;
    if (ahead) deflated = std::move(chunk.deflated);
    chunk.deflated = {};
    chunk.state = State::kDone;
    while (first_open_ < count && chunks_[first_open_].state == State::kDone) ++first_open_;
    return ahead;
  }
  return false;
}

}  // namespace met_grid
