#include "grid_plan.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "distance.h"
#include "idw_frame.h"
#include "neighbours.h"
#include "plain_weighing.h"
#include "three_decimals.h"

namespace met_grid {
namespace {

// The whole grid's candidates are found once when they take at most this much, or for a
// series of several steps, at most this share of the memory available and this much.
constexpr std::size_t kWholeTableBytes = std::size_t{64} << 20;
constexpr std::uint64_t kTableShareOfAvailable = 4;
constexpr std::size_t kMostTableBytes = std::size_t{1} << 30;
// The first N candidates' shares of the weights are kept with them where they take at
// most this much for the whole grid (where they save a division per candidate and step
// that the table's memory would not); beyond, each batch works them out from the weights.
constexpr std::size_t kMostSharesBytes = std::size_t{16} << 20;
// A whole frame is weighed kBatchFrames steps at a time when their values, text and
// rounded values take at most this much for one thread.
constexpr std::size_t kBatchBytes = std::size_t{32} << 20;
// Otherwise a band of cells takes at most this much for one thread, and the frames after
// the first of a batch of bands at most this much.
constexpr std::size_t kBandBytes = std::size_t{4} << 20;
constexpr std::size_t kLaterFramesBytes = std::size_t{128} << 20;
// Grids of at most this many cells x stations are weighed by the plain method.
constexpr std::size_t kPlainCellStations = std::size_t{1} << 14;
// The deeper candidates of the cells whose candidates run out at some step take at most
// this much for a band; for the whole grid, at most this many times what its candidates
// take, within the share of the memory available that the candidates may take (and at
// least the least). A cell beyond them searches again as it runs out, batch after batch:
// several times slower where many cells do.
constexpr std::size_t kDeeperBandBytes = std::size_t{4} << 20;
constexpr std::size_t kDeeperPerTableBytes = 4;
constexpr std::size_t kLeastDeeperTableBytes = std::size_t{32} << 20;
// The room a text buffer reserves beyond its text: a piece of a row at its longest.
constexpr std::size_t kTextRoom = 4096 * (kMaxThreeDecimalsChars + 1);

// A number of bytes from /proc/meminfo's line `key` (given there in kB); none: the
// largest.
std::uint64_t MemInfo(const std::string& key) {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    if (line.rfind(key + ":", 0) != 0) continue;
    std::istringstream fields(line.substr(key.size() + 1));
    std::uint64_t kb = 0;
    if (fields >> kb) return kb * 1024;
  }
  return std::numeric_limits<std::uint64_t>::max();
}

// What is left under the soft limit `resource` of the process, given `used` bytes.
std::uint64_t UnderLimit(int resource, std::uint64_t used) {
  struct rlimit limit {};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// The process's address space in bytes (/proc/self/statm's first number, in pages).
std::uint64_t AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::uint64_t AvailableMemory() {
  const std::uint64_t space = AddressSpace();
  return std::min(
      {MemInfo("MemAvailable"), UnderLimit(RLIMIT_AS, space), UnderLimit(RLIMIT_DATA, space)});
}

namespace {

// The memory `plan` needs for `in`, estimated, in doubles to stay clear of overflow. A whole
// grid's batch keeps the values of a piece of kPieceCells cells at a time, a band those of
// the band; both the rounded values of their cells, and bands the whole frame's once.
double EstimatedBytes(const PlanInputs& in, const GridPlan& plan) {
  const Grid& grid = *in.grid;
  const std::size_t cells = grid.Cells();
  const auto table_bytes = static_cast<double>(CandidateBand::Bytes(plan.band_cells, plan.layout));
  const bool pieces = plan.bands == 1;
  const std::size_t values_cells = pieces ? std::min(kPieceCells, cells) : plan.band_cells;
  const std::size_t rounded_bytes = in.netcdf ? sizeof(float) : 0;
  const double per_thread =
      static_cast<double>(plan.band_cells) *
          static_cast<double>(plan.frames * (kTextBytes + rounded_bytes)) +
      static_cast<double>(values_cells) * static_cast<double>(plan.frames * sizeof(double)) +
      static_cast<double>(kTextRoom) * static_cast<double>(plan.frames) +
      (plan.whole_table ? 0.0 : table_bytes + static_cast<double>(plan.layout.deeper_bytes)) +
      static_cast<double>(BandWeigher::Bytes(plan.layout.per_cell)) +
      static_cast<double>((in.stations + 1) * (kBatchFrames * sizeof(double) + 1));
  double bytes = static_cast<double>(in.threads) * per_thread +
                 static_cast<double>(CellDistances::Bytes(grid, in.stations));
  if (plan.whole_table) {
    bytes += static_cast<double>(CandidateBand::Bytes(cells, plan.layout)) +
             static_cast<double>(plan.layout.deeper_bytes);
  }
  if (plan.plain) bytes += static_cast<double>(cells * in.stations) * sizeof(StationAt);
  // A batch of bands keeps its whole frames: their r2c text after the first step's, their
  // single-precision numbers for the NetCDF; and the NetCDF's chunks being made.
  if (!pieces) {
    bytes += static_cast<double>(cells) * static_cast<double>(plan.frames - 1) * kTextBytes;
  }
  if (in.netcdf && !pieces) {
    bytes += static_cast<double>(cells) * static_cast<double>(plan.frames * sizeof(float));
  }
  if (in.netcdf) bytes += static_cast<double>(in.netcdf_chunk_bytes);
  return bytes;
}

// Divides each frame of `plan` into bands of equal size within kBandBytes a thread, so that
// the threads share a frame evenly; with the whole grid's candidates, a band is weighed as
// many steps at a time as keep the later steps' whole frames within kLaterFramesBytes (so
// that the table is read once for them), else one.
void InBands(const PlanInputs& in, GridPlan& plan) {
  const std::size_t cells = in.grid->Cells();
  const std::size_t frame_bytes = sizeof(double) + (in.netcdf ? sizeof(float) : 0) + kTextBytes;
  const std::size_t later_bytes = kTextBytes + (in.netcdf ? sizeof(float) : 0);
  plan.frames =
      plan.whole_table
          ? std::clamp<std::size_t>(1 + kLaterFramesBytes / (cells * later_bytes), 1, kBatchFrames)
          : 1;
  const std::size_t cell_bytes =
      plan.frames * frame_bytes + (plan.whole_table ? 0 : CandidateBand::Bytes(1, plan.layout));
  const std::size_t widest = std::clamp<std::size_t>(kBandBytes / cell_bytes, 1, cells);
  const std::size_t bands = (cells + widest - 1) / widest;
  plan.band_cells = (cells + bands - 1) / bands;
  plan.bands = (cells + plan.band_cells - 1) / plan.band_cells;
}

}  // namespace

GridPlan PlanGrid(const PlanInputs& in) {
  const Grid& grid = *in.grid;
  const std::size_t cells = grid.Cells();
  GridPlan plan;
  plan.neighbours = std::min(in.neighbours, in.stations);
  const std::size_t per_cell = CandidatesPerCell(plan.neighbours, in.stations);
  plan.layout = {per_cell,
                 plan.neighbours,
                 in.shifted,
                 in.stations <= kNarrowStations,
                 cells * plan.neighbours * sizeof(double) <= kMostSharesBytes,
                 kDeeperBandBytes};
  const double table_bytes = static_cast<double>(CandidateBand::Bytes(cells, plan.layout));
  plan.plain = cells <= kPlainCellStations / std::max<std::size_t>(in.stations, 1);
  plan.whole_table =
      !plan.plain && (table_bytes <= static_cast<double>(kWholeTableBytes) ||
                      (in.steps > 1 && table_bytes <= static_cast<double>(kMostTableBytes) &&
                       table_bytes <= static_cast<double>(in.available / kTableShareOfAvailable)));
  if (plan.whole_table) {
    const std::size_t table = CandidateBand::Bytes(cells, plan.layout);
    const std::uint64_t share = in.available / kTableShareOfAvailable;
    const std::uint64_t room = share > table ? share - table : 0;
    plan.layout.deeper_bytes = std::max(
        kLeastDeeperTableBytes,
        static_cast<std::size_t>(std::min<std::uint64_t>(table * kDeeperPerTableBytes, room)));
  }
  // The whole grid kBatchFrames steps at a time where its frames are small, else in bands.
  plan.frames = kBatchFrames;
  plan.band_cells = cells;
  plan.bands = 1;
  const std::size_t frame_bytes = sizeof(double) + (in.netcdf ? sizeof(float) : 0) + kTextBytes;
  if (!plan.plain && cells > kBatchBytes / (kBatchFrames * frame_bytes)) InBands(in, plan);
  const double bytes = EstimatedBytes(in, plan);
  plan.bytes = bytes < static_cast<double>(std::numeric_limits<std::size_t>::max() / 2)
                   ? static_cast<std::size_t>(bytes)
                   : std::numeric_limits<std::size_t>::max() / 2;
  return plan;
}

}  // namespace met_grid
