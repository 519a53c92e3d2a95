// The NetCDF values' chunks as met-grid makes them itself: a chunk is a tile of the frame
// over a run of frames (the fill value where the tile reaches past the frame, or the run
// past the last frame), its bytes shuffled as HDF5's shuffle filter does and deflated in
// zlib's format as its deflate filter does (by libdeflate), so that every reader of the
// file takes them as the library's own. ChunkRuns holds the run of frames being filled and
// the run before it, whose chunks any thread deflates while the frames go on; the thread
// that writes the frames hands the chunks to the file in their order.
#ifndef TARNVALE_MET_GRID_VALUE_CHUNKS_H_
#define TARNVALE_MET_GRID_VALUE_CHUNKS_H_

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

struct libdeflate_compressor;

namespace met_grid {

// The chunks of the values (frames, rows, columns), as the file defines them.
struct ChunkShape {
  std::size_t frames = 1;        // per chunk: the frames of a run
  std::size_t tile_rows = 1;     // per chunk
  std::size_t tile_columns = 1;  // per chunk
  std::size_t rows = 1;          // of a frame
  std::size_t columns = 1;       // of a frame
  float fill = 0.0f;             // where a chunk reaches past the frame or the last frame
  int level = 1;                 // of deflate

  std::size_t ChunkValues() const { return frames * tile_rows * tile_columns; }
  std::size_t FrameCells() const { return rows * columns; }
};

// How ShuffleChunk spreads the bytes: the fastest way the processor allows, or value by
// value (for the tests that compare the two). Both give the same bytes.
enum class ShuffleWay { kFastest, kEachValue };

// Writes the shuffled bytes of the chunk whose tile starts at cell (`row`, `column`) at
// `out` (ChunkValues() x 4 bytes): byte 0 of every value, then byte 1, ..., the values
// frame by frame, row by row. `run` holds `run_frames` frames (at most shape.frames) of
// rows x columns values, frame after frame; the frames beyond are fill.
void ShuffleChunk(const ChunkShape& shape, std::span<const float> run, std::size_t run_frames,
                  std::size_t row, std::size_t column, unsigned char* out,
                  ShuffleWay way = ShuffleWay::kFastest);

// `input` deflated at `level` in zlib's format. Throws std::bad_alloc when memory or the
// compressor cannot be had.
std::vector<unsigned char> DeflateChunk(std::span<const unsigned char> input, int level);

// Frees a libdeflate compressor.
struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const;
};

// Chunks of doubles shuffled (byte 0 of every value, then byte 1, ...) and deflated at one
// level, one after the other, in room kept from one chunk to the next, so that a thread
// making many chunks takes its memory once.
class DoubleChunkDeflater {
 public:
  // Takes the room of chunks of up to `most_values` values at once. Throws std::bad_alloc
  // when it or the compressor cannot be had.
  DoubleChunkDeflater(int level, std::size_t most_values);

  // Begins a chunk of `count` values, each `fill` until Set. Throws std::bad_alloc.
  void Start(std::size_t count, double fill);
  // Sets value `at` (below the count of Start) of the chunk: its bytes go straight to
  // their places in the shuffled chunk.
  void Set(std::size_t at, double value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof bytes);
    for (std::size_t b = 0; b < sizeof value; ++b) shuffled_[b * count_ + at] = bytes[b];
  }
  // The chunk shuffled and deflated in zlib's format: bytes valid until the next Start.
  // Throws std::bad_alloc.
  std::span<const unsigned char> Deflate();

 private:
  std::unique_ptr<libdeflate_compressor, CompressorFree> compressor_;
  std::size_t count_ = 0;
  std::vector<unsigned char> shuffled_;
  std::vector<unsigned char> deflated_;
};

// One chunk ready for the file: the first frame of its run, its tile's first cell, its
// deflated bytes.
struct DeflatedChunk {
  std::size_t frame = 0;
  std::size_t row = 0;
  std::size_t column = 0;
  std::span<const unsigned char> bytes;
};

class ChunkRuns {
 public:
  // Writes a chunk to the file; may throw (the error goes to the caller of AddFrame,
  // EndFrames or Flush).
  using Write = std::function<void(const DeflatedChunk&)>;

  // Takes the memory of a run of frames, and of a second one with the second run. Throws
  // std::bad_alloc when there is not.
  explicit ChunkRuns(const ChunkShape& shape);
  ~ChunkRuns();
  ChunkRuns(const ChunkRuns&) = delete;
  ChunkRuns& operator=(const ChunkRuns&) = delete;

  // Adds the next frame (rows x columns values, in cell order), frames in order from 0 on
  // one thread at a time. The last frame of a run writes the run before (deflating the
  // chunks no other thread has) and makes this run's chunks ready to deflate.
  void AddFrame(std::span<const float> values, const Write& write);
  // After the last frame: writes the run before, and makes the last run, however many
  // frames it has, ready.
  void EndFrames(const Write& write);
  // Writes the ready run, deflating the chunks no other thread has.
  void Flush(const Write& write);

  // Deflates the next chunk of the ready run that no thread has taken; whether there was
  // one. Any thread, at any time; never throws (a chunk that cannot be deflated here is
  // deflated by Flush).
  bool DeflateOne();

  // What the runs take at most, in bytes: two runs of frames and one run's chunks
  // deflated, about.
  static std::size_t Bytes(const ChunkShape& shape);

 private:
  enum class State { kWaiting, kDeflating, kDeflated, kFailed };
  struct Chunk {
    std::size_t row = 0;
    std::size_t column = 0;
    State state = State::kWaiting;
    std::vector<unsigned char> bytes;
  };

  struct Workspace;

  // Makes the filled frames the ready run.
  void Ready();
  // Deflates `chunk` of the ready run, taken by this thread, with `lock` on `mutex_` held
  // but for the deflating itself; never throws (a chunk that cannot be deflated here is
  // marked for Flush).
  void Deflate(Chunk& chunk, std::unique_lock<std::mutex>& lock);

  ChunkShape shape_;
  std::vector<float> filling_;  // frames x cells
  std::size_t filled_ = 0;      // frames in filling_
  std::size_t frames_added_ = 0;

  std::mutex mutex_;
  std::condition_variable deflated_one_;
  std::vector<float> ready_;  // the ready run's frames; read by the threads that deflate
  std::size_t ready_frames_ = 0;
  std::size_t ready_first_ = 0;  // the frame the ready run begins with
  std::vector<Chunk> chunks_;    // of the ready run, row of tiles after row of tiles
  // The chunks not taken to deflate: [next_, last_). Threads that deflate ahead take them
  // from the front, the writer that waits for one from the back.
  std::size_t next_ = 0;
  std::size_t last_ = 0;
  std::vector<std::unique_ptr<Workspace>> idle_;  // for the next chunks to deflate
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_VALUE_CHUNKS_H_
