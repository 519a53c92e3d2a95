#include "direct_chunks.h"

#include <hdf5.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace met_grid {
namespace {

static_assert(std::is_same_v<hid_t, std::int64_t>);

// Whether the dataset's chunks go through the shuffle filter, then deflate at `level`.
bool ShuffledAndDeflated(hid_t dataset, int level) {
  const hid_t plist = H5Dget_create_plist(dataset);
  if (plist < 0) return false;
  bool right = H5Pget_nfilters(plist) == 2;
  for (unsigned f = 0; right && f < 2; ++f) {
    unsigned flags = 0;
    std::size_t count = 1;
    unsigned values[1] = {0};
    unsigned config = 0;
    char name[64];
    const H5Z_filter_t filter =
        H5Pget_filter2(plist, f, &flags, &count, values, sizeof name, name, &config);
    right = f == 0 ? filter == H5Z_FILTER_SHUFFLE
                   : filter == H5Z_FILTER_DEFLATE && count == 1 &&
                         values[0] == static_cast<unsigned>(level);
  }
  H5Pclose(plist);
  return right;
}

}  // namespace

DirectChunks::~DirectChunks() {
  Close();
}

std::string DirectChunks::Open(const std::string& file, const std::string& dataset,
                               std::size_t length, int level) {
  file_ = H5Fopen(file.c_str(), H5F_ACC_RDWR, H5P_DEFAULT);
  if (file_ < 0) return "open it for its chunks";
  dataset_ = H5Dopen2(file_, dataset.c_str(), H5P_DEFAULT);
  if (dataset_ < 0) return "find the values";
  if (!ShuffledAndDeflated(dataset_, level)) return "find the values shuffled and deflated";
  const hid_t space = H5Dget_space(dataset_);
  hsize_t dims[3] = {0, 0, 0};
  const bool three = space >= 0 && H5Sget_simple_extent_ndims(space) == 3 &&
                     H5Sget_simple_extent_dims(space, dims, nullptr) == 3;
  if (space >= 0) H5Sclose(space);
  if (!three) return "find the values of three dimensions";
  dims[0] = length;
  if (H5Dset_extent(dataset_, dims) < 0) return "extend the values";
  return "";
}

bool DirectChunks::Write(const std::array<std::size_t, 3>& offset,
                         std::span<const unsigned char> bytes) {
  const hsize_t at[3] = {offset[0], offset[1], offset[2]};
  return H5Dwrite_chunk(dataset_, H5P_DEFAULT, 0, at, bytes.size(), bytes.data()) >= 0;
}

bool DirectChunks::Close() {
  bool closed = true;
  if (dataset_ >= 0) closed = H5Dclose(dataset_) >= 0;
  dataset_ = -1;
  if (file_ >= 0) closed = H5Fclose(file_) >= 0 && closed;
  file_ = -1;
  return closed;
}

std::string DatasetOfVariable(const std::string& variable,
                              std::span<const char* const> dimensions) {
  const bool named_as_dimension =
      std::any_of(dimensions.begin(), dimensions.end(),
                  [&variable](const char* dimension) { return variable == dimension; });
  return named_as_dimension ? "_nc4_non_coord_" + variable : variable;
}

}  // namespace met_grid
