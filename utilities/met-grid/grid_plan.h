// How a run is divided so that its memory follows what is being written: a small grid
// weighed by the plain method; otherwise the cells' candidates found once for the whole grid where
// they fit a budget (or, for a series of several steps, a quarter of the memory available, up to 1
// GB: finding them again with every frame would cost cells x stations each time), else band by band
// with each frame; a whole grid weighed kBatchFrames steps at a time where those frames are small
// (a piece of cells at a time), else in bands of cells, with the whole grid's candidates several
// steps at a time (the later steps' frames kept until the first's is written), so that the table
// is read once for them. The candidates are kept in no more than the weighing reads
// (BandLayout). The memory the plan needs is estimated before any work, in one function, so that
// a grid or a number of neighbours that cannot fit is refused with what it would take.
#ifndef TARNVALE_MET_GRID_GRID_PLAN_H_
#define TARNVALE_MET_GRID_GRID_PLAN_H_

#include <cstddef>
#include <cstdint>

#include "geometry.h"
#include "neighbours.h"

namespace met_grid {

// A whole grid's batch of steps is weighed and written this many cells at a time: the
// values of a piece go into every step's frame at once, so that they take little memory
// and stay in the processor's cache.
inline constexpr std::size_t kPieceCells = 2048;
// The r2c text of a value, about: "-12.345" and its blank.
inline constexpr std::size_t kTextBytes = 9;

struct GridPlan {
  std::size_t neighbours = 0;  // N, at most the stations
  // How the candidates are kept: so many per cell, their stations' indices in 16 bits where
  // there are few enough stations, the first N's shares kept where they take little, else
  // worked out with each step; and the most the deeper candidates of the cells whose
  // candidates run out at some step take (for the whole grid, or for a band; cells beyond
  // find theirs as they run out).
  BandLayout layout;
  // A small grid is weighed by the method as it is stated (plain_weighing.h), every
  // station's distance from every cell sorted once, without candidates.
  bool plain = false;
  bool whole_table = false;    // candidates found once for every cell, before the frames
  std::size_t band_cells = 0;  // cells computed and written together
  std::size_t bands = 0;       // per frame
  std::size_t frames = 0;      // steps computed together, at most kBatchFrames
  std::size_t bytes = 0;       // the memory the plan needs, estimated
};

struct PlanInputs {
  const Grid* grid = nullptr;
  std::size_t stations = 0;
  std::size_t neighbours = 0;  // as asked for
  bool shifted = false;        // with a lapse rate
  bool netcdf = false;
  std::size_t netcdf_chunk_bytes = 0;  // what the NetCDF's chunks take while they are made
  unsigned threads = 1;
  std::size_t steps = 1;
  std::uint64_t available = 0;  // bytes (AvailableMemory)
};

GridPlan PlanGrid(const PlanInputs& inputs);

// The memory this process may still take, in bytes: what the system has available
// (MemAvailable), within the limits set on the process's address space and data.
std::uint64_t AvailableMemory();

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_GRID_PLAN_H_
