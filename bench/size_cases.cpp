#include "size_cases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_run.h"
#include "deflate_floor.h"
#include "network_tb0.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

// The network with gaps onto UTM grids of 200 x 200 to 2000 x 2000 cells of 1.5 km (the
// larger reach beyond the stations), r2c alone and with --netcdf: the peak memory of a
// run, the processor time per cell-step of the steps beyond the first kSizeFirstSteps, and
// the wall time of those steps on one processor against two. Each from two runs,
// kSizeFirstSteps long and about kSizeCellSteps cell-steps longer, each the fastest of a
// few runs (SizeRuns), so that what a run takes once, whatever its length, does not count.
// What a run takes once grows with the cells as a step does (its candidate search, as much
// as 30 to 100 steps): a longer run has at least kSizeLeastSteps more, so that what is
// measured is not lost in the noise of what is not. The four runs (short and long, on two
// processors and on one) take turns, so that a moment of other work on the machine does
// not stretch all the runs of one kind.
constexpr int kSizeFirstSteps = 2;
constexpr double kSizeCellSteps = 40e6;
constexpr int kSizeLeastSteps = 24;

// The runs of each kind onto `cells` x `cells` cells on `processors` processors: three on
// two processors and two on one, whose runs take longer and vary less; fewer where they
// take longest, with --netcdf from 1000 x 1000 cells on and r2c alone onto 2000 x 2000.
// The r2c alone of a large grid is mostly writing, and varies most with what else the
// machine writes.
int SizeRuns(int cells, int processors, bool netcdf) {
  const bool long_runs = netcdf ? cells >= 1000 : cells >= 2000;
  if (processors > 1) return long_runs ? 2 : 3;
  return netcdf && long_runs ? 1 : 2;
}

// The steps of the longer run onto `cells` x `cells` cells.
int SizeSteps(int cells) {
  return kSizeFirstSteps +
         std::max(kSizeLeastSteps, static_cast<int>(kSizeCellSteps / cells / cells));
}

struct SizeFigures {
  double cpu_ns = 0;        // per cell-step, on two processors
  double one_over_two = 0;  // wall time of the steps beyond the first, one processor / two
  double peak_mb = 0;
  double extra_seconds = 0;  // wall time of the steps beyond the first, on two processors
  double extra_deflate = 0;  // with --netcdf: the deflate floor of those steps' chunks
};

// A run of `command` on `processors` processors; its peak memory raises `peak_kb`, and
// it replaces `best` where it is faster (in wall and in processor time apart).
void SizeRun(const std::vector<std::string>& command, const fs::path& root, int processors,
             bool first, Measure& best, long& peak_kb) {
  fs::remove(root / "size.r2c");
  fs::remove(root / "size.nc");
  const Measure m = RunCommand(command, root, (root / "console.txt").string(), processors);
  if (m.status != 0) {
    std::fprintf(stderr, "met-grid failed with status %d\n", m.status);
    std::exit(1);
  }
  if (first) best = m;
  best.seconds = std::min(best.seconds, m.seconds);
  best.cpu_seconds = std::min(best.cpu_seconds, m.cpu_seconds);
  peak_kb = std::max(peak_kb, m.max_rss_kb);
}

SizeFigures SizeCase(const fs::path& met_grid, const fs::path& root, int cells, bool netcdf) {
  const fs::path grid = root / "size_grid.r2c";
  WriteNetworkGrid(grid, cells, 1500.0);
  const int longer = SizeSteps(cells);
  std::vector<std::string> commands[2];  // the short run, the longer
  for (const int steps : {kSizeFirstSteps, longer}) {
    const fs::path tb0 = root / ("size_" + std::to_string(steps) + ".tb0");
    std::vector<std::string>& command = commands[steps == longer];
    command = {met_grid.string(), tb0.string(), "--grid",
               grid.string(),     "-o",         (root / "size.r2c").string()};
    if (netcdf) {
      command.push_back("--netcdf");
      command.push_back((root / "size.nc").string());
    }
  }
  Measure two[2];
  Measure one[2];
  long peak_kb = 0;
  const int runs_two = SizeRuns(cells, kProcessors, netcdf);
  const int runs_one = SizeRuns(cells, 1, netcdf);
  for (int run = 0; run < std::max(runs_two, runs_one); ++run) {
    for (const int length : {0, 1}) {
      if (run < runs_two)
        SizeRun(commands[length], root, kProcessors, run == 0, two[length], peak_kb);
      if (run < runs_one) SizeRun(commands[length], root, 1, run == 0, one[length], peak_kb);
    }
  }
  const double cell_steps = static_cast<double>(cells) * cells * (longer - kSizeFirstSteps);
  SizeFigures figures{(two[1].cpu_seconds - two[0].cpu_seconds) / cell_steps * 1e9,
                      (one[1].seconds - one[0].seconds) / (two[1].seconds - two[0].seconds),
                      static_cast<double>(peak_kb) / 1024.0, two[1].seconds - two[0].seconds};
  if (netcdf) {
    // The deflate floor of the longer run's NetCDF (the last one written) less that of the
    // short run's, made again.
    const double longer_deflate = DeflateFloorSeconds(root / "size.nc", kProcessors, 2);
    Measure again;
    SizeRun(commands[0], root, kProcessors, true, again, peak_kb);
    figures.extra_deflate = longer_deflate - DeflateFloorSeconds(root / "size.nc", kProcessors, 2);
  }
  return figures;
}

}  // namespace

void SizeCases(const fs::path& met_grid, const fs::path& root, Targets& targets) {
  const std::vector<int> sizes = {400, 200, 1000, 2000};  // 400 first: the others' measure
  for (const int cells : sizes) {
    for (const int steps : {kSizeFirstSteps, SizeSteps(cells)}) {
      WriteNetworkTb0(root / ("size_" + std::to_string(steps) + ".tb0"), true, steps);
    }
  }
  std::printf(
      "met-grid: the %d stations with gaps onto UTM grids, the steps beyond step %d (a run "
      "about %.0f million cell-steps longer, by at least %d steps, less a run of %d steps; the "
      "fastest of 3 runs on %d processors and of 2 on one, fewer onto the large grids): "
      "processor time per cell-step on %d processors, wall time on one processor / on %d, and "
      "peak memory; with --netcdf, the wall time of the steps beyond step %d against 1.3 x r2c "
      "alone's plus the deflate floor of their chunks (the longer NetCDF's less the short "
      "one's):\n",
      kNetworkStations, kSizeFirstSteps, kSizeCellSteps / 1e6, kSizeLeastSteps, kSizeFirstSteps,
      kProcessors, kProcessors, kProcessors, kSizeFirstSteps);
  std::vector<double> r2c_extra(sizes.size());  // by size: r2c alone's steps beyond the first
  for (const bool netcdf : {false, true}) {
    double at_400 = 0;
    const char* mode = netcdf ? "r2c and --netcdf" : "r2c alone";
    for (std::size_t size = 0; size < sizes.size(); ++size) {
      const int cells = sizes[size];
      const SizeFigures f = SizeCase(met_grid, root, cells, netcdf);
      if (cells == 400) at_400 = f.cpu_ns;
      if (!netcdf) r2c_extra[size] = f.extra_seconds;
      char name[64];
      std::snprintf(name, sizeof name, "%s %d x %d", mode, cells, cells);
      const std::string what = name;
      std::printf(
          "  %-16s %4d x %-4d %5.1f ns per cell-step, %.2f x 400 x 400 (%s); one / two "
          "processors %.2f (%s); peak memory %6.1f MB (%s)\n",
          mode, cells, cells, f.cpu_ns, f.cpu_ns / at_400,
          targets
              .AtMost(what + ": processor time per cell-step / 400 x 400's", f.cpu_ns / at_400, 1.5)
              .c_str(),
          f.one_over_two,
          targets.AtLeast(what + ": wall time on one processor / on two", f.one_over_two, 1.7)
              .c_str(),
          f.peak_mb,
          targets.AtMost(what + ": peak memory", f.peak_mb, cells <= 400 ? 150.0 : 400.0, " MB")
              .c_str());
      if (!netcdf) continue;
      const double ratio = f.extra_seconds / (1.3 * r2c_extra[size] + f.extra_deflate);
      std::printf(
          "  %-16s %4s   %-4s %d steps beyond step %d: %.2f s wall / (1.3 x r2c alone's %.2f s "
          "+ deflate floor %.2f s): %.2f (%s)\n",
          "", "", "", SizeSteps(cells) - kSizeFirstSteps, kSizeFirstSteps, f.extra_seconds,
          r2c_extra[size], f.extra_deflate, ratio,
          targets.AtMost(what + ": run / (1.3 x r2c alone + deflate floor)", ratio, 1).c_str());
    }
  }
}

}  // namespace bench
