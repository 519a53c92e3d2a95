// The floor of writing a NetCDF's compressed variables: deflating their chunks (the values
// and, for a UTM grid, the cells' latitudes and longitudes and their corners), as they are
// before the deflate filter (shuffled), at the same level with the same library as
// met-grid, on the benchmark's processors.
#ifndef TARNVALE_BENCH_DEFLATE_FLOOR_H_
#define TARNVALE_BENCH_DEFLATE_FLOOR_H_

#include <filesystem>

namespace bench {

// The fastest of `runs` times, in seconds, that `threads` threads take to deflate at level
// 1 every chunk of every deflated variable of the NetCDF-4 file `file` (read back with the
// HDF5 library and inflated first, untimed); a negative number when the file cannot be
// read.
double DeflateFloorSeconds(const std::filesystem::path& file, unsigned threads, int runs);

}  // namespace bench

#endif  // TARNVALE_BENCH_DEFLATE_FLOOR_H_
