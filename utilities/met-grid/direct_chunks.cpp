/*
 * Writes chunks that are already compressed straight into the datasets of an HDF5 file. The calls
 * go in order: Open, then Dataset for each variable, then Write with the index that Dataset
 * returned, then Close. The open handles sit in one list, and an index is a position in it, valid
 * until Close empties the list. Dataset refuses a variable whose filters differ from those already
 * applied to the bytes, because HDF5 would undo the wrong steps on reading.
 */
#include "direct_chunks.h"

#include <hdf5.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace met_grid {
namespace {

// The header stores handles as std::int64_t so that it need not include hdf5.h; this holds only
// while hid_t is that type.
static_assert(std::is_same_v<hid_t, std::int64_t>);

// Whether the dataset's chunks go through the shuffle filter, then deflate at `level`.
bool ShuffledAndDeflated(hid_t dataset, int level) {
  const hid_t plist = H5Dget_create_plist(dataset);
  if (plist < 0) return false;
  bool right = H5Pget_nfilters(plist) == 2;
  for (unsigned f = 0; right && f < 2; ++f) {
    unsigned flags = 0;
    // Goes in as the room in `values` and comes out as the filter's number of parameters; deflate
    // has one, its level.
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

std::string DirectChunks::Open(const std::string& file) {
  file_ = H5Fopen(file.c_str(), H5F_ACC_RDWR, H5P_DEFAULT);
  return file_ < 0 ? "open it for its chunks" : "";
}

int DirectChunks::Dataset(const std::string& name, int level, std::size_t length,
                          std::vector<std::size_t>& chunk, std::string& why) {
  const hid_t dataset = H5Dopen2(file_, name.c_str(), H5P_DEFAULT);
  if (dataset < 0) {
    why = "find the variable " + name;
    return -1;
  }
  // Noted before the checks, so that Close releases it even when one of them fails.
  datasets_.push_back(dataset);
  if (!ShuffledAndDeflated(dataset, level)) {
    why = "find the variable " + name + " shuffled and deflated";
    return -1;
  }
  const hid_t space = H5Dget_space(dataset);
  const hid_t plist = H5Dget_create_plist(dataset);
  const int rank = space >= 0 ? H5Sget_simple_extent_ndims(space) : -1;
  // At least one element: a rank of -1 cast to an unsigned size would ask for a huge vector.
  std::vector<hsize_t> dims(static_cast<std::size_t>(std::max(rank, 1)));
  std::vector<hsize_t> chunk_dims(dims.size());
  const bool known = rank > 0 && plist >= 0 &&
                     H5Sget_simple_extent_dims(space, dims.data(), nullptr) == rank &&
                     H5Pget_chunk(plist, rank, chunk_dims.data()) == rank;
  if (space >= 0) H5Sclose(space);
  if (plist >= 0) H5Pclose(plist);
  if (!known) {
    why = "find the chunks of the variable " + name;
    return -1;
  }
  if (length > 0) {
    // Only the first dimension changes: {0, 50, 80} with length 24 becomes {24, 50, 80}. This must
    // come before Write, since a chunk has to lie within the dataset's extent.
    dims[0] = length;
    if (H5Dset_extent(dataset, dims.data()) < 0) {
      why = "extend the variable " + name;
      return -1;
    }
  }
  chunk.assign(chunk_dims.begin(), chunk_dims.end());
  return static_cast<int>(datasets_.size() - 1);
}

bool DirectChunks::Write(int dataset, std::span<const std::size_t> offset,
                         std::span<const unsigned char> bytes) {
  const std::vector<hsize_t> at(offset.begin(), offset.end());
  // The 0 is the filter mask: no filter was skipped. Offsets count values, not chunks, so with
  // chunks of 1 x 100 x 100 the third along the last dimension starts at {0, 0, 200}.
  return H5Dwrite_chunk(datasets_[static_cast<std::size_t>(dataset)], H5P_DEFAULT, 0, at.data(),
                        bytes.size(), bytes.data()) >= 0;
}

bool DirectChunks::Close() {
  bool closed = true;
  // The call stands before `&& closed`, so every dataset is closed even after one fails. They go
  // before the file, which HDF5 by default keeps open while objects in it are. Emptying the list
  // and resetting file_ make a second Close, such as the destructor's, do nothing.
  for (const hid_t dataset : datasets_) closed = H5Dclose(dataset) >= 0 && closed;
  datasets_.clear();
  if (file_ >= 0) closed = H5Fclose(file_) >= 0 && closed;
  file_ = -1;
  return closed;
}

std::string DatasetOfVariable(const std::string& variable,
                              std::span<const char* const> dimensions) {
  // Names alone decide: with dimensions time, lat and lon, "rain" stays and "lat" becomes
  // "_nc4_non_coord_lat".
  const bool named_as_dimension =
      std::any_of(dimensions.begin(), dimensions.end(),
                  [&variable](const char* dimension) { return variable == dimension; });
  return named_as_dimension ? "_nc4_non_coord_" + variable : variable;
}

}  // namespace met_grid
