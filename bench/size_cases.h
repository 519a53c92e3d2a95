// met-grid onto grids of 200 x 200 to 2000 x 2000 cells: the bench's network with gaps,
// r2c alone and with --netcdf, measured on the steps beyond the first few: processor time
// per cell-step, wall time on one processor against two, peak memory, and with --netcdf
// the run against 1.3 x r2c alone's plus the deflate floor of its NetCDF.
#ifndef TARNVALE_BENCH_SIZE_CASES_H_
#define TARNVALE_BENCH_SIZE_CASES_H_

#include <filesystem>

#include "targets.h"

namespace bench {

// Runs the cases with `met_grid` in the scratch directory `root`, printing each figure
// with its target, checked in `targets`; ends the process when met-grid fails.
void SizeCases(const std::filesystem::path& met_grid, const std::filesystem::path& root,
               Targets& targets);

}  // namespace bench

#endif  // TARNVALE_BENCH_SIZE_CASES_H_
