// A run of met-grid: the grid and the cell elevations read once, then every tb0 file
// gridded in turn; a file that fails is reported and the others are still gridded.
#ifndef TARNVALE_MET_GRID_RUN_H_
#define TARNVALE_MET_GRID_RUN_H_

#include <ctime>
#include <ostream>

#include "options.h"

namespace met_grid {

// Runs `options`: one line per r2c written on `out` ("met-grid: wrote rag.r2c: 366 frames
// of 10 x 8 cells from 4 stations"), notes and errors on `err` ("met-grid: " and what is
// wrong). With --cross-validate, the CSV of the leave-one-out check too (a line on `out`,
// the summary on `err`), and grids only where -o or --netcdf asks for them. `workers` threads
// compute and write frames besides the calling one; `created` is the creation date of the r2c
// files. Returns the exit status: 0 when every file was gridded, 1 otherwise (also when the grid or
// the elevations cannot be read, or --lapse-rate comes without --elevation). An output that is an
// input (the --grid or --elevation file or a TB0FILE, under any name) is refused with 1 before
// anything is written.
int Run(const Options& options, unsigned workers, const std::tm& created, std::ostream& out,
        std::ostream& err);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_RUN_H_
