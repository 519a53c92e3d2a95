// Where HDF5's deflate filter (which the NetCDF library sets on compressed variables) meets
// the values' chunks deflated ahead (precompressed_chunks.h). The filter hands each chunk,
// shuffled, to zlib's compress2; met-grid defines compress2 itself, and the dynamic linker
// binds the library's calls to it (the HDF5 library refuses to have its own filters
// replaced). That compress2 gives the bytes of a chunk deflated ahead whose input is the
// same, byte for byte, at the same level, and hands every other call to zlib's: the bytes
// are zlib's either way, and the file is the same as the library alone writes.
#ifndef TARNVALE_MET_GRID_DEFLATE_HOOK_H_
#define TARNVALE_MET_GRID_DEFLATE_HOOK_H_

#include "precompressed_chunks.h"

namespace met_grid {

// zlib's own compress2 (its Z_ status), for what met-grid deflates itself; Z_STREAM_ERROR,
// writing nothing, should zlib's not be found.
int ZlibCompress2(unsigned char* dest, unsigned long* dest_len, const unsigned char* source,
                  unsigned long source_len, int level);

// While it lives, compress2 looks among `chunks` first; unless the chunks of another file
// are looked among already (then in_force() is false and these are not).
class DeflateAheadScope {
 public:
  explicit DeflateAheadScope(PrecompressedChunks* chunks);
  // End()s.
  ~DeflateAheadScope();
  DeflateAheadScope(const DeflateAheadScope&) = delete;
  DeflateAheadScope& operator=(const DeflateAheadScope&) = delete;

  bool in_force() const { return chunks_ != nullptr; }
  // compress2 no longer looks among the chunks.
  void End();

 private:
  PrecompressedChunks* chunks_;  // null: not in force
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_DEFLATE_HOOK_H_
