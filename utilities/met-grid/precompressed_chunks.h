// The NetCDF values' chunks of one run of frames deflated ahead of time, on the threads
// that compute the frames, while the library still holds the chunks in its cache: once the
// frames of a run are all known, so is each chunk's content as the library's filters see it
// (a tile of the frame over the run's frames, byte-shuffled), and the library's deflate
// filter takes a chunk's bytes from here (deflate_hook.h) when it meets the same input. A
// chunk not found here is deflated on the spot, so the file never depends on which thread
// did what, nor when. Memory holds the run's frames, at most their chunks' deflated bytes
// and a few left over from the run before.
#ifndef TARNVALE_MET_GRID_PRECOMPRESSED_CHUNKS_H_
#define TARNVALE_MET_GRID_PRECOMPRESSED_CHUNKS_H_

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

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
};

class PrecompressedChunks {
 public:
  // Throws std::bad_alloc when the run's frames do not fit in memory.
  explicit PrecompressedChunks(const ChunkShape& shape);
  PrecompressedChunks(const PrecompressedChunks&) = delete;
  PrecompressedChunks& operator=(const PrecompressedChunks&) = delete;

  // Notes frame `index` (rows x columns values, in cell order) once the library has it;
  // frames come in order from 0, on one thread at a time. The first frame of a run ends
  // the previous run (whose chunks the library has written out by then); the last makes
  // the run's chunks ready to deflate ahead. Frames out of order end the deflating ahead,
  // and so does a run none of whose chunks the library asked for.
  void AddFrame(std::size_t index, std::span<const float> values);
  // Makes the chunks of the last run ready, the frames it lacks being fill.
  void EndFrames();

  // Deflates one chunk of the run that is ready, if one waits; whether it did. Any thread,
  // at any time; never throws (a chunk that cannot be deflated here is deflated on the
  // spot).
  bool CompressAhead();

  // The deflate filter's look-up: when a chunk deflated ahead at `level` had exactly `input`
  // (compared whole), moves its deflated bytes into `deflated` and returns true; waits
  // for a chunk being deflated that matches. Otherwise false: the caller deflates `input`.
  bool Take(std::span<const unsigned char> input, int level, std::vector<unsigned char>& deflated);

 private:
  enum class State { kWaiting, kDeflating, kDeflated, kDone };
  struct Chunk {
    std::size_t row = 0;     // of the tile's first cell
    std::size_t column = 0;  // of the tile's first cell
    State state = State::kWaiting;
    std::vector<unsigned char> deflated;
  };
  // A chunk deflated ahead that the library had not written out when its run ended: its
  // input and its bytes.
  struct Leftover {
    std::vector<unsigned char> input;
    std::vector<unsigned char> deflated;
  };

  std::size_t ChunkBytes() const;
  // Writes row y of the chunk's tile over frame t of the run at `out` (tile_columns values):
  // the run's frames, or fill where the tile reaches past the frame or the run.
  void TileRow(const Chunk& chunk, std::size_t t, std::size_t y, float* out) const;
  // Writes the chunk's shuffled bytes, as the deflate filter receives them, at `out`
  // (ChunkBytes() of them).
  void Shuffled(const Chunk& chunk, unsigned char* out) const;
  // Whether `input` is the chunk's shuffled bytes, compared byte by byte.
  bool Matches(const Chunk& chunk, std::span<const unsigned char> input) const;
  // The chunk's bytes deflated at the shape's level; empty when zlib cannot.
  std::vector<unsigned char> Deflated(const Chunk& chunk) const;
  // Marks the chunks of the run of `frames` frames ready.
  void Ready(std::size_t frames);
  // Ends the run: waits for the chunks being deflated, keeps a few deflated ones that the
  // library has not taken as leftovers. Called with `mutex_` held through `lock`.
  void EndRun(std::unique_lock<std::mutex>& lock);

  ChunkShape shape_;
  std::vector<float> frames_;  // the run's frames, frame after frame, rows x columns each
  std::size_t next_frame_ = 0;
  bool broken_ = false;  // no longer deflating ahead

  std::mutex mutex_;
  std::condition_variable deflated_one_;
  std::vector<Chunk> chunks_;  // the ready run's, row of tiles after row of tiles
  std::size_t run_frames_ = 0;
  std::size_t first_open_ = 0;  // the first chunk the filter has not taken
  std::size_t last_open_ = 0;   // one past the last chunk not yet deflated ahead
  std::size_t deflating_ = 0;   // chunks being deflated now
  bool asked_ = false;          // whether the library asked for a chunk of the run
  std::vector<Leftover> leftovers_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_PRECOMPRESSED_CHUNKS_H_
