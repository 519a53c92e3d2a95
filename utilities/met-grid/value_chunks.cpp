#include "value_chunks.h"

#include <libdeflate.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "processor.h"

namespace met_grid {
namespace {

// Spreads the bytes of `count` values as the shuffle filter does: byte b of value x at
// out[b * stride + x].
template <class Value>
void ShuffleValues(const Value* values, std::size_t count, std::size_t stride, unsigned char* out) {
  for (std::size_t x = 0; x < count; ++x) {
    unsigned char bytes[sizeof(Value)];
    std::memcpy(bytes, &values[x], sizeof bytes);
    for (std::size_t b = 0; b < sizeof(Value); ++b) out[b * stride + x] = bytes[b];
  }
}

#if defined(__x86_64__)
// Floats are spread 16 at a time where the processor has AVX2 (its 128-bit byte shuffle):
// within each 16 bytes, the bytes of four values are grouped by their place, and a 4 x 4
// transpose of those groups of four bytes gives 16 bytes of each place. Returns how many
// values it spread (`count` rounded down to a multiple of 16).
constexpr std::size_t kShuffleLanes = 16;

[[gnu::target("avx2")]] std::size_t ShuffleFloatsAvx2(const float* values, std::size_t count,
                                                      std::size_t stride, unsigned char* out) {
  const __m128i by_place = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const std::size_t lanes = count / kShuffleLanes * kShuffleLanes;
  for (std::size_t x = 0; x < lanes; x += kShuffleLanes) {
    const __m128i* from = reinterpret_cast<const __m128i*>(values + x);
    const __m128i r0 = _mm_shuffle_epi8(_mm_loadu_si128(from), by_place);
    const __m128i r1 = _mm_shuffle_epi8(_mm_loadu_si128(from + 1), by_place);
    const __m128i r2 = _mm_shuffle_epi8(_mm_loadu_si128(from + 2), by_place);
    const __m128i r3 = _mm_shuffle_epi8(_mm_loadu_si128(from + 3), by_place);
    const __m128i low01 = _mm_unpacklo_epi32(r0, r1);
    const __m128i low23 = _mm_unpacklo_epi32(r2, r3);
    const __m128i high01 = _mm_unpackhi_epi32(r0, r1);
    const __m128i high23 = _mm_unpackhi_epi32(r2, r3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi64(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + stride + x),
                     _mm_unpackhi_epi64(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * stride + x),
                     _mm_unpacklo_epi64(high01, high23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * stride + x),
                     _mm_unpackhi_epi64(high01, high23));
  }
  return lanes;
}
#else
std::size_t ShuffleFloatsAvx2(const float*, std::size_t, std::size_t, unsigned char*) {
  return 0;
}
#endif

// A compressor at `level`; throws std::bad_alloc when it cannot be had.
std::unique_ptr<libdeflate_compressor, CompressorFree> NewCompressor(int level) {
  std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(level));
  if (!compressor) throw std::bad_alloc();
  return compressor;
}

// `input` deflated by `compressor` in zlib's format into `out`, first sized to the bound,
// which always holds the deflated bytes; returns how many they are.
std::size_t DeflateInto(libdeflate_compressor* compressor, std::span<const unsigned char> input,
                        std::vector<unsigned char>& out) {
  out.resize(libdeflate_zlib_compress_bound(compressor, input.size()));
  return libdeflate_zlib_compress(compressor, input.data(), input.size(), out.data(), out.size());
}

// ShuffleValues for floats, the fastest way the processor allows or value by value.
void ShuffleFloats(const float* values, std::size_t count, std::size_t stride, unsigned char* out,
                   ShuffleWay way) {
  const std::size_t done =
      way == ShuffleWay::kFastest && HasAvx2() ? ShuffleFloatsAvx2(values, count, stride, out) : 0;
  ShuffleValues(values + done, count - done, stride, out + done);
}

}  // namespace

void CompressorFree::operator()(libdeflate_compressor* compressor) const {
  libdeflate_free_compressor(compressor);
}

void ShuffleChunk(const ChunkShape& shape, std::span<const float> run, std::size_t run_frames,
                  std::size_t row, std::size_t column, unsigned char* out, ShuffleWay way) {
  const std::size_t values = shape.ChunkValues();
  const std::size_t known_columns =
      column < shape.columns ? std::min(shape.tile_columns, shape.columns - column) : 0;
  std::vector<float> tile_row(shape.tile_columns, shape.fill);
  std::size_t at = 0;
  for (std::size_t t = 0; t < shape.frames; ++t) {
    for (std::size_t y = 0; y < shape.tile_rows; ++y, at += shape.tile_columns) {
      const bool inside = t < run_frames && row + y < shape.rows;
      const std::size_t known = inside ? known_columns : 0;
      const float* from =
          known > 0 ? run.data() + t * shape.FrameCells() + (row + y) * shape.columns + column
                    : nullptr;
      // A row of the tile within the frame is spread from the run as it is.
      if (known < shape.tile_columns) {
        std::copy(from, from + known, tile_row.begin());
        std::fill(tile_row.begin() + static_cast<std::ptrdiff_t>(known), tile_row.end(),
                  shape.fill);
        from = tile_row.data();
      }
      ShuffleFloats(from, shape.tile_columns, values, out + at, way);
    }
  }
}

// What one thread needs to deflate chunks: a compressor and room for a chunk's bytes,
// shuffled and deflated.
struct ChunkRuns::Workspace {
  std::unique_ptr<libdeflate_compressor, CompressorFree> compressor;
  std::vector<unsigned char> shuffled;
  std::vector<unsigned char> deflated;

  Workspace(const ChunkShape& shape)
      : compressor(NewCompressor(shape.level)), shuffled(shape.ChunkValues() * sizeof(float)) {}
  // The input's bytes deflated, in a vector of their size.
  std::vector<unsigned char> Deflate() {
    const std::size_t size = DeflateInto(compressor.get(), shuffled, deflated);
    return {deflated.begin(), deflated.begin() + static_cast<std::ptrdiff_t>(size)};
  }
};

std::vector<unsigned char> DeflateChunk(std::span<const unsigned char> input, int level) {
  std::vector<unsigned char> deflated;
  deflated.resize(DeflateInto(NewCompressor(level).get(), input, deflated));
  return deflated;
}

DoubleChunkDeflater::DoubleChunkDeflater(int level, std::size_t most_values)
    : compressor_(NewCompressor(level)) {
  shuffled_.reserve(most_values * sizeof(double));
  deflated_.reserve(libdeflate_zlib_compress_bound(compressor_.get(), shuffled_.capacity()));
}

void DoubleChunkDeflater::Start(std::size_t count, double fill) {
  count_ = count;
  shuffled_.resize(count * sizeof fill);
  unsigned char bytes[sizeof fill];
  std::memcpy(bytes, &fill, sizeof bytes);
  for (std::size_t b = 0; b < sizeof fill; ++b) {
    std::fill_n(shuffled_.begin() + static_cast<std::ptrdiff_t>(b * count), count, bytes[b]);
  }
}

std::span<const unsigned char> DoubleChunkDeflater::Deflate() {
  const std::size_t size = DeflateInto(compressor_.get(), shuffled_, deflated_);
  return {deflated_.data(), size};
}

ChunkRuns::ChunkRuns(const ChunkShape& shape)
    : shape_(shape), filling_(shape.frames * shape.FrameCells()) {}

ChunkRuns::~ChunkRuns() = default;

std::size_t ChunkRuns::Bytes(const ChunkShape& shape) {
  return 3 * shape.frames * shape.FrameCells() * sizeof(float);
}

void ChunkRuns::AddFrame(std::span<const float> values, const Write& write) {
  const std::size_t cells = shape_.FrameCells();
  // The second run's frames take their room when they come (a series of one run needs
  // none).
  if (filling_.empty()) filling_.resize(shape_.frames * cells);
  std::copy_n(values.begin(), std::min(values.size(), cells),
              filling_.begin() + static_cast<std::ptrdiff_t>(filled_ * cells));
  ++filled_;
  ++frames_added_;
  if (filled_ < shape_.frames) return;
  Flush(write);
  Ready();
}

void ChunkRuns::EndFrames(const Write& write) {
  Flush(write);
  if (filled_ > 0) Ready();
  std::vector<float>().swap(filling_);
}

void ChunkRuns::Ready() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::swap(ready_, filling_);
  ready_frames_ = filled_;
  ready_first_ = frames_added_ - filled_;
  filled_ = 0;
  chunks_.clear();
  for (std::size_t row = 0; row < shape_.rows; row += shape_.tile_rows) {
    for (std::size_t column = 0; column < shape_.columns; column += shape_.tile_columns) {
      chunks_.push_back({row, column, State::kWaiting, {}});
    }
  }
  next_ = 0;
  last_ = chunks_.size();
}

void ChunkRuns::Deflate(Chunk& chunk, std::unique_lock<std::mutex>& lock) {
  chunk.state = State::kDeflating;
  std::unique_ptr<Workspace> workspace;
  if (!idle_.empty()) {
    workspace = std::move(idle_.back());
    idle_.pop_back();
  }
  lock.unlock();
  std::vector<unsigned char> bytes;
  bool deflated = false;
  try {
    if (!workspace) workspace = std::make_unique<Workspace>(shape_);
    ShuffleChunk(shape_, ready_, ready_frames_, chunk.row, chunk.column,
                 workspace->shuffled.data());
    bytes = workspace->Deflate();
    deflated = true;
  } catch (const std::bad_alloc&) {
    // Left to Flush, which deflates it again.
  }
  lock.lock();
  if (workspace) {
    try {
      idle_.push_back(std::move(workspace));
    } catch (const std::bad_alloc&) {
      // The workspace goes.
    }
  }
  chunk.bytes = std::move(bytes);
  chunk.state = deflated ? State::kDeflated : State::kFailed;
  deflated_one_.notify_all();
}

bool ChunkRuns::DeflateOne() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (next_ >= last_) return false;
  Deflate(chunks_[next_++], lock);
  return true;
}

void ChunkRuns::Flush(const Write& write) {
  for (std::size_t c = 0;; ++c) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (c >= chunks_.size()) break;
    Chunk& chunk = chunks_[c];
    // Chunk c is the first not written: if no thread has taken it, it is the next to take.
    // While another thread deflates it, this one deflates the last chunk not taken.
    while (chunk.state == State::kWaiting || chunk.state == State::kDeflating) {
      if (chunk.state == State::kWaiting) {
        ++next_;
        Deflate(chunk, lock);
      } else if (next_ < last_) {
        Deflate(chunks_[--last_], lock);
      } else {
        deflated_one_.wait(lock);
      }
    }
    lock.unlock();
    if (chunk.state == State::kFailed) {
      std::vector<unsigned char> shuffled(shape_.ChunkValues() * sizeof(float));
      ShuffleChunk(shape_, ready_, ready_frames_, chunk.row, chunk.column, shuffled.data());
      chunk.bytes = DeflateChunk(shuffled, shape_.level);
    }
    write({ready_first_, chunk.row, chunk.column, chunk.bytes});
    std::vector<unsigned char>().swap(chunk.bytes);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  chunks_.clear();
  next_ = 0;
  last_ = 0;
}

}  // namespace met_grid
