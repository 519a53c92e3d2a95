// A chunked variable of a NetCDF-4 file that the NetCDF library defined and closed,
// reopened through the HDF5 library's public interface to write its chunks as they are,
// shuffled and deflated already (H5Dwrite_chunk): the NetCDF library takes no chunks
// compressed elsewhere, and a netCDF-4 file is an HDF5 file whose variables are datasets
// of their names at its root.
#ifndef TARNVALE_MET_GRID_DIRECT_CHUNKS_H_
#define TARNVALE_MET_GRID_DIRECT_CHUNKS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace met_grid {

class DirectChunks {
 public:
  DirectChunks() = default;
  // Closes what is still open (its errors left unsaid: Close reports them).
  ~DirectChunks();
  DirectChunks(const DirectChunks&) = delete;
  DirectChunks& operator=(const DirectChunks&) = delete;

  // Opens the HDF5 `file` for writing and its dataset `dataset` of three dimensions, checks
  // that its chunks go through the shuffle filter and then deflate at `level`, nothing
  // else, and makes its first (unlimited) dimension `length` long. Returns an empty text,
  // or what failed.
  std::string Open(const std::string& file, const std::string& dataset, std::size_t length,
                   int level);
  // Writes the chunk whose first value is at `offset` (frame, row, column) as `bytes`,
  // every filter applied. Returns whether HDF5 could.
  bool Write(const std::array<std::size_t, 3>& offset, std::span<const unsigned char> bytes);
  // Closes the dataset and the file. Returns whether HDF5 could.
  bool Close();

 private:
  std::int64_t file_ = -1;     // hid_t
  std::int64_t dataset_ = -1;  // hid_t
};

// The HDF5 dataset of the NetCDF-4 variable `variable` of a file with the dimensions
// `dimensions`: the variable's name, or where a variable that is not a dimension's
// coordinate takes a dimension's name, that name behind "_nc4_non_coord_".
std::string DatasetOfVariable(const std::string& variable, std::span<const char* const> dimensions);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_DIRECT_CHUNKS_H_
