/*
 * Times how fast libdeflate can compress again the data that a NetCDF-4 file already holds. The
 * walk over the root group's links calls GatherDataset, which passes over anything but deflated
 * datasets and appends the inflated chunks of those to one list. The file is then closed and
 * DeflateAll compresses that list from memory, once per run, so that reading and inflating stay
 * out of the figure. A failure while gathering sets a flag, and the result is then -1 rather than
 * a time for part of the data.
 */
#include "deflate_floor.h"

#include <hdf5.h>
#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace bench {
namespace {

// Whether the dataset's chunks go through the deflate filter; `raw` gets the bytes of a
// whole chunk before it.
bool Deflated(hid_t dataset, std::size_t& raw) {
  const hid_t plist = H5Dget_create_plist(dataset);
  const hid_t type = H5Dget_type(dataset);
  bool deflated = false;
  if (plist >= 0 && type >= 0 && H5Pget_layout(plist) == H5D_CHUNKED) {
    for (int f = 0; f < H5Pget_nfilters(plist); ++f) {
      unsigned flags = 0;
      std::size_t values = 0;
      unsigned name_length = 0;
      if (H5Pget_filter2(plist, static_cast<unsigned>(f), &flags, &values, nullptr, 0, nullptr,
                         &name_length) == H5Z_FILTER_DEFLATE) {
        deflated = true;
      }
    }
    hsize_t dims[H5S_MAX_RANK];
    const int rank = H5Pget_chunk(plist, H5S_MAX_RANK, dims);
    // A whole chunk takes the element size times the chunk's extents: 4-byte values in chunks of 1
    // x 100 x 100 give 40000 bytes.
    raw = H5Tget_size(type);
    for (int d = 0; d < rank; ++d) raw *= static_cast<std::size_t>(dims[d]);
    deflated = deflated && rank > 0;
  }
  if (type >= 0) H5Tclose(type);
  if (plist >= 0) H5Pclose(plist);
  return deflated;
}

// The chunks of the dataset, inflated: the bytes the deflate filter received; appended to
// `chunks`. False where one cannot be read.
bool InflatedChunks(hid_t dataset, std::size_t raw,
                    std::vector<std::vector<unsigned char>>& chunks) {
  const hid_t space = H5Dget_space(dataset);
  hsize_t count = 0;
  bool read = space >= 0 && H5Dget_num_chunks(dataset, space, &count) >= 0;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  read = read && inflater != nullptr;
  for (hsize_t c = 0; read && c < count; ++c) {
    hsize_t offset[H5S_MAX_RANK] = {};
    unsigned mask = 0;
    haddr_t address = 0;
    hsize_t size = 0;
    std::vector<unsigned char> stored;
    std::uint32_t filters = 0;
    std::vector<unsigned char> inflated(raw);
    std::size_t out = 0;
    // The order matters: the stored size must be known before the buffer is sized, and the buffer
    // sized before H5Dread_chunk fills it with the bytes as stored, no filter undone. The first
    // step that fails ends the chain and, through `read`, the loop.
    read = H5Dget_chunk_info(dataset, space, c, offset, &mask, &address, &size) >= 0 &&
           (stored.resize(size), true) &&
           H5Dread_chunk(dataset, H5P_DEFAULT, offset, &filters, stored.data()) >= 0 &&
           libdeflate_zlib_decompress(inflater, stored.data(), stored.size(), inflated.data(), raw,
                                      &out) == LIBDEFLATE_SUCCESS;
    inflated.resize(out);
    if (read) chunks.push_back(std::move(inflated));
  }
  if (inflater != nullptr) libdeflate_free_decompressor(inflater);
  if (space >= 0) H5Sclose(space);
  return read;
}

// What the walk over a file's datasets gathers.
struct Gathered {
  std::vector<std::vector<unsigned char>> chunks;
  bool failed = false;
};

herr_t GatherDataset(hid_t group, const char* name, const H5L_info_t*, void* data) {
  auto& gathered = *static_cast<Gathered*>(data);
  H5O_info_t info;
  if (H5Oget_info_by_name2(group, name, &info, H5O_INFO_BASIC, H5P_DEFAULT) < 0) {
    // Returning 0 lets the walk go on to the next link; the flag alone carries the failure.
    gathered.failed = true;
    return 0;
  }
  if (info.type != H5O_TYPE_DATASET) return 0;
  const hid_t dataset = H5Dopen2(group, name, H5P_DEFAULT);
  std::size_t raw = 0;
  if (dataset < 0) {
    gathered.failed = true;
  } else if (Deflated(dataset, raw) && !InflatedChunks(dataset, raw, gathered.chunks)) {
    gathered.failed = true;
  }
  if (dataset >= 0) H5Dclose(dataset);
  return 0;
}

// Seconds that `threads` threads take to deflate every chunk, each taking the next.
double DeflateAll(const std::vector<std::vector<unsigned char>>& chunks, unsigned threads) {
  // The threads share this counter and next++ gives out an index once, so a thread done with a
  // small chunk goes straight on to another.
  std::atomic<std::size_t> next{0};
  const auto start = std::chrono::steady_clock::now();
  auto work = [&] {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::vector<unsigned char> out;
    for (std::size_t c = next++; c < chunks.size(); c = next++) {
      // The bound is the most that deflating this input can take, so the output cannot run out of
      // room; the next chunk overwrites it.
      out.resize(libdeflate_zlib_compress_bound(compressor, chunks[c].size()));
      libdeflate_zlib_compress(compressor, chunks[c].data(), chunks[c].size(), out.data(),
                               out.size());
    }
    libdeflate_free_compressor(compressor);
  };
  std::vector<std::thread> helpers;
  // The calling thread works too: 2 threads mean one helper, and 0 or 1 none.
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double DeflateFloorSeconds(const std::filesystem::path& file, unsigned threads, int runs) {
  const hid_t h5 = H5Fopen(file.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (h5 < 0) return -1.0;
  Gathered gathered;
  if (H5Literate(h5, H5_INDEX_NAME, H5_ITER_NATIVE, nullptr, GatherDataset, &gathered) < 0) {
    gathered.failed = true;
  }
  H5Fclose(h5);
  const std::vector<std::vector<unsigned char>>& chunks = gathered.chunks;
  // A file without a deflated chunk gives -1 too, as there is nothing to time.
  if (gathered.failed || chunks.empty()) return -1.0;
  double best = 0.0;
  for (int run = 0; run < runs; ++run) {
    const double seconds = DeflateAll(chunks, threads);
    if (run == 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace bench
