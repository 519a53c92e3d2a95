// met-grid beside its peers on the bench's network with gaps: a SciPy cKDTree script and
// GDAL's invdistnn (bench/peers/*.py, run by Debian's /usr/bin/python3), on UTM grids of
// 200 x 200 and 1000 x 1000 cells over the same 600 km square, with the same N, power and
// radius. met-grid grids every step, and its time per step is that of the steps beyond the
// first two (a run of all steps less a run of the first two); the peers grid the first few,
// timed per step on their gridding alone, and their values are compared with met-grid's r2c
// to 0.001, step by step; the time per step of each and the ratio are printed. A peer whose Python
// modules are missing is skipped with a note.
#ifndef TARNVALE_BENCH_PEERS_H_
#define TARNVALE_BENCH_PEERS_H_

#include <filesystem>

#include "targets.h"

namespace bench {

// Runs the comparison on `tb0` (the network: stations in longitude and latitude, one
// value per station and step) with `met_grid`, in the scratch directory `root`.
// Each figure's target is checked in `targets`.
void PeersCase(const std::filesystem::path& met_grid, const std::filesystem::path& root,
               const std::filesystem::path& tb0, Targets& targets);

}  // namespace bench

#endif  // TARNVALE_BENCH_PEERS_H_
