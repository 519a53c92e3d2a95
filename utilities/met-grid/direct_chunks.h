// Chunked variables of a NetCDF-4 file that the NetCDF library defined and closed, reopened
// through the HDF5 library's public interface to write their chunks as they are, shuffled
// and deflated already (H5Dwrite_chunk): the NetCDF library takes no chunks compressed
// elsewhere, and a netCDF-4 file is an HDF5 file whose variables are datasets of their
// names at its root.
#ifndef TARNVALE_MET_GRID_DIRECT_CHUNKS_H_
#define TARNVALE_MET_GRID_DIRECT_CHUNKS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace met_grid {

class DirectChunks {
 public:
  DirectChunks() = default;
  // Closes what is still open (its errors left unsaid: Close reports them).
  ~DirectChunks();
  DirectChunks(const DirectChunks&) = delete;
  DirectChunks& operator=(const DirectChunks&) = delete;

  // Opens the HDF5 `file` for writing. Returns an empty text, or what failed.
  std::string Open(const std::string& file);
  // Opens the dataset `name` of the file and checks that its chunks go through the shuffle
  // filter and then deflate at `level`, nothing else; with `length` > 0, makes its first
  // dimension (unlimited) that long. Sets `chunk` to the shape of its chunks and returns
  // its index for Write, or -1 with `why` saying what failed.
  int Dataset(const std::string& name, int level, std::size_t length,
              std::vector<std::size_t>& chunk, std::string& why);
  // Writes the chunk of dataset `dataset` whose first value is at `offset` (one index per
  // dimension) as `bytes`, every filter applied. Returns whether HDF5 could.
  bool Write(int dataset, std::span<const std::size_t> offset,
             std::span<const unsigned char> bytes);
  // Closes the datasets and the file. Returns whether HDF5 could.
  bool Close();

 private:
  std::int64_t file_ = -1;              // hid_t
  std::vector<std::int64_t> datasets_;  // hid_t
};

// The HDF5 dataset of the NetCDF-4 variable `variable` of a file with the dimensions
// `dimensions`: the variable's name, or where a variable that is not a dimension's
// coordinate takes a dimension's name, that name behind "_nc4_non_coord_".
std::string DatasetOfVariable(const std::string& variable, std::span<const char* const> dimensions);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_DIRECT_CHUNKS_H_
