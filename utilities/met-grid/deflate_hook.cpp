#include "deflate_hook.h"

#include <dlfcn.h>
#include <zlib.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <span>
#include <vector>

namespace met_grid {
namespace {

// The chunks deflated ahead that compress2 looks among, null for none. zlib's callers
// hand compress2 nothing but the bytes, so the chunks of the one file being written with
// chunks deflated ahead are noted here, the one piece of process-wide state of the hook
// (set and cleared by DeflateAheadScope).
std::atomic<PrecompressedChunks*> chunks_in_force{nullptr};

using Compress2 = int (*)(Bytef*, uLongf*, const Bytef*, uLong, int);

// zlib's compress2: the next definition after met-grid's own, found once.
Compress2 Zlibs() {
  static const Compress2 zlibs = reinterpret_cast<Compress2>(dlsym(RTLD_NEXT, "compress2"));
  return zlibs;
}

}  // namespace

int ZlibCompress2(unsigned char* dest, unsigned long* dest_len, const unsigned char* source,
                  unsigned long source_len, int level) {
  const Compress2 zlibs = Zlibs();
  if (zlibs == nullptr || zlibs == &compress2) return Z_STREAM_ERROR;
  return zlibs(dest, dest_len, source, source_len, level);
}

DeflateAheadScope::DeflateAheadScope(PrecompressedChunks* chunks) : chunks_(chunks) {
  PrecompressedChunks* none = nullptr;
  if (chunks_ == nullptr ||
      !chunks_in_force.compare_exchange_strong(none, chunks, std::memory_order_acq_rel)) {
    chunks_ = nullptr;
  }
}

DeflateAheadScope::~DeflateAheadScope() {
  End();
}

void DeflateAheadScope::End() {
  if (chunks_ == nullptr) return;
  chunks_in_force.store(nullptr, std::memory_order_release);
  chunks_ = nullptr;
}

}  // namespace met_grid

// zlib's compress2 as the HDF5 library calls it (deflate_hook.h): a chunk deflated ahead
// whose input is `source` at `level`, else zlib's own.
int compress2(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen, int level) {
  met_grid::PrecompressedChunks* chunks = met_grid::chunks_in_force.load(std::memory_order_acquire);
  if (chunks != nullptr && dest != nullptr && destLen != nullptr && source != nullptr) {
    try {
      std::vector<unsigned char> deflated;
      if (chunks->Take(std::span<const unsigned char>(source, sourceLen), level, deflated) &&
          deflated.size() <= *destLen) {
        std::memcpy(dest, deflated.data(), deflated.size());
        *destLen = deflated.size();
        return Z_OK;
      }
    } catch (const std::exception&) {
      // No exception may leave a C function: zlib's deflates it.
    }
  }
  return met_grid::ZlibCompress2(dest, destLen, source, sourceLen, level);
}
