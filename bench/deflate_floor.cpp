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

// The chunks of the dataset, inflated: the bytes the deflate filter received.
std::vector<std::vector<unsigned char>> InflatedChunks(hid_t dataset) {
  std::vector<std::vector<unsigned char>> chunks;
  const hid_t space = H5Dget_space(dataset);
  const hid_t plist = H5Dget_create_plist(dataset);
  hsize_t count = 0;
  hsize_t dims[3] = {1, 1, 1};
  const bool known = space >= 0 && plist >= 0 && H5Dget_num_chunks(dataset, space, &count) >= 0 &&
                     H5Pget_chunk(plist, 3, dims) == 3;
  const std::size_t raw =
      static_cast<std::size_t>(dims[0] * dims[1] * dims[2]) * H5Tget_size(H5T_NATIVE_FLOAT);
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  for (hsize_t c = 0; known && inflater != nullptr && c < count; ++c) {
    hsize_t offset[3] = {0, 0, 0};
    unsigned mask = 0;
    haddr_t address = 0;
    hsize_t size = 0;
    if (H5Dget_chunk_info(dataset, space, c, offset, &mask, &address, &size) < 0) break;
    std::vector<unsigned char> stored(size);
    std::uint32_t filters = 0;
    if (H5Dread_chunk(dataset, H5P_DEFAULT, offset, &filters, stored.data()) < 0) break;
    std::vector<unsigned char> inflated(raw);
    std::size_t out = 0;
    if (libdeflate_zlib_decompress(inflater, stored.data(), stored.size(), inflated.data(), raw,
                                   &out) != LIBDEFLATE_SUCCESS) {
      break;
    }
    inflated.resize(out);
    chunks.push_back(std::move(inflated));
  }
  if (inflater != nullptr) libdeflate_free_decompressor(inflater);
  if (plist >= 0) H5Pclose(plist);
  if (space >= 0) H5Sclose(space);
  if (chunks.size() != count) chunks.clear();
  return chunks;
}

// Seconds that `threads` threads take to deflate every chunk, each taking the next.
double DeflateAll(const std::vector<std::vector<unsigned char>>& chunks, unsigned threads) {
  std::atomic<std::size_t> next{0};
  const auto start = std::chrono::steady_clock::now();
  auto work = [&] {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::vector<unsigned char> out;
    for (std::size_t c = next++; c < chunks.size(); c = next++) {
      out.resize(libdeflate_zlib_compress_bound(compressor, chunks[c].size()));
      libdeflate_zlib_compress(compressor, chunks[c].data(), chunks[c].size(), out.data(),
                               out.size());
    }
    libdeflate_free_compressor(compressor);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double DeflateFloorSeconds(const std::filesystem::path& file, const std::string& variable,
                           unsigned threads, int runs) {
  const hid_t h5 = H5Fopen(file.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (h5 < 0) return -1.0;
  const hid_t dataset = H5Dopen2(h5, variable.c_str(), H5P_DEFAULT);
  std::vector<std::vector<unsigned char>> chunks;
  if (dataset >= 0) {
    chunks = InflatedChunks(dataset);
    H5Dclose(dataset);
  }
  H5Fclose(h5);
  if (chunks.empty()) return -1.0;
  double best = 0.0;
  for (int run = 0; run < runs; ++run) {
    const double seconds = DeflateAll(chunks, threads);
    if (run == 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace bench
