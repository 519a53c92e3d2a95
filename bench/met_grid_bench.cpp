// Benchmark of met-grid, on inputs generated deterministically, every figure printed with
// its target and the missed ones listed at the end:
// - a year of 4-hourly temperature (2190 data lines) at 12 stations onto a LATLONG grid of
//   100 x 100 cells;
// - a network as real archives give it: a leap year of daily precipitation at 300
//   stations at irregular places, 10% of the values missing at random, a tenth of the
//   stations starting and a tenth ending during the year, a two-week outage of a tenth,
//   onto a UTM grid of 400 x 400 cells; as r2c alone and with --netcdf, each beside the
//   same run on the same series with every value present;
// - the network onto grids of 200 x 200 to 2000 x 2000 cells, per cell-step and on one
//   processor against two; grids of many widths and heights with --netcdf; and met-grid
//   beside its peers (peers.h).
// The r2c runs are measured against their floor: r2c_floor formatting met-grid's frames
// again with the library's r2c frame writer and writing them, on two threads; cat reading
// the tb0 and writing as many bytes as met-grid wrote is printed beside, as I/O alone. With
// --netcdf, the floor is the deflating of the NetCDF's chunks (deflate_floor.h). Each run
// is repeated and the fastest counts. As the machine may be busy with other work, the
// processor time of each is printed too. Every command runs on two processors
// (bench_run.h), as the targets are for a machine of two cores, unless it says otherwise.
//
// Usage: met_grid_bench <path of met-grid> <scratch directory> [sizes]
// (with `sizes`, only the cases by grid size).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench_run.h"
#include "deflate_floor.h"
#include "peers.h"
#include "targets.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStations = 12;
constexpr int kSteps = 2190;  // 365 days of six 4-hour steps
constexpr int kRuns = 5;
// The grid: 5 degrees square from 115 W, 49 N.
constexpr double kWest = -115.0;
constexpr double kSouth = 49.0;
constexpr double kDelta = 0.05;
constexpr int kCells = 100;

// A tb0 file as the converter writes a year's temperature; the last station misses a
// tenth of its steps (-99.9), so that cells reach past their nearest stations then.
void WriteTb0(const fs::path& path, int steps = kSteps) {
  bench::Lcg random(20150101);
  std::vector<double> x(kStations);
  std::vector<double> y(kStations);
  std::vector<double> z(kStations);
  for (int s = 0; s < kStations; ++s) {
    x[s] = kWest + kDelta * kCells * random.Uniform();
    y[s] = kSouth + kDelta * kCells * random.Uniform();
    z[s] = 300.0 + 1500.0 * random.Uniform();
  }
  std::ofstream out(path);
  out << "########################################\n"
         ":FileType tb0  ASCII  EnSim 1.0\n"
         ":Name               temperature\n"
         ":Projection         LATLONG\n"
         ":Ellipsoid          WGS84\n"
         ":StartDate          2015/01/01\n"
         ":StartTime          00:00:00.0\n"
         ":DeltaT               4\n"
         ":ColumnMetaData\n";
  char cell[64];
  out << "   :ColumnUnits     ";
  for (int s = 0; s < kStations; ++s) out << "       dC ";
  out << "\n   :ColumnName      ";
  for (int s = 0; s < kStations; ++s) {
    std::snprintf(cell, sizeof cell, "BENCH_%03d ", s + 1);
    out << cell;
  }
  for (const auto& [keyword, values, format] : {std::tuple{"   :ColumnLocationX ", &x, "%10.4f"},
                                                {"   :ColumnLocationY ", &y, "%10.4f"},
                                                {"   :Elevation       ", &z, "%10.0f"}}) {
    out << '\n' << keyword;
    for (int s = 0; s < kStations; ++s) {
      std::snprintf(cell, sizeof cell, format, (*values)[s]);
      out << cell;
    }
  }
  out << "\n:EndColumnMetaData\n:endHeader\n";
  for (int k = 0; k < steps; ++k) {
    const double season = -12.0 * std::cos(2.0 * std::numbers::pi * (k / 6) / 365.0);
    const double day = -5.0 * std::cos(2.0 * std::numbers::pi * (k % 6) / 6.0);
    out << "                    ";
    for (int s = 0; s < kStations; ++s) {
      const bool missing = s == kStations - 1 && (k / 60) % 10 == 3;
      const double value = missing ? -99.9 : season + day + 6.0 * (random.Uniform() - 0.5);
      std::snprintf(cell, sizeof cell, "%10.2f", value);
      out << cell;
    }
    out << '\n';
  }
}

// The fastest of kRuns runs of `command`, with the largest peak memory; `written` is
// removed before each, so that no run pays for freeing an earlier one's file.
bench::Measure Fastest(const std::vector<std::string>& command, const fs::path& dir,
                       const std::string& output, const fs::path& written,
                       const fs::path& also_written = {}, int runs = kRuns) {
  bench::Measure best;
  for (int run = 0; run < runs; ++run) {
    fs::remove(written);
    if (!also_written.empty()) fs::remove(also_written);
    const bench::Measure m = bench::RunCommand(command, dir, output);
    if (m.status != 0) return m;
    if (run == 0 || m.seconds < best.seconds) best = m;
    if (m.max_rss_kb > best.max_rss_kb) best.max_rss_kb = m.max_rss_kb;
  }
  return best;
}

// I/O alone: cat reads the tb0 file, then cat writes the same number of bytes as `outputs`.
struct Floor {
  double seconds;  // read + write
  double read;
  double write;
  double cpu_seconds;
};

Floor FloorOf(const fs::path& tb0, const std::vector<fs::path>& outputs, const fs::path& root,
              int runs) {
  const bench::Measure read = Fastest({"cat", tb0.string()}, root, "/dev/null", {}, {}, runs);
  std::vector<std::string> write_all = {"cat"};
  for (const fs::path& f : outputs) write_all.push_back(f.string());
  const fs::path copy = root / "floor_copy";
  const bench::Measure written = Fastest(write_all, root, copy.string(), copy, {}, runs);
  fs::remove(copy);
  return {read.seconds + written.seconds, read.seconds, written.seconds,
          read.cpu_seconds + written.cpu_seconds};
}

// The floor of met-grid's r2c file `r2c`: the fastest of `runs` wall times that r2c_floor
// takes to format its frames with the library's r2c frame writer and write them, on two
// threads, on the bench's two processors. Ends the bench when r2c_floor fails or wrote
// other bytes than met-grid.
double R2cFloorSeconds(const fs::path& r2c, const fs::path& root, int runs) {
  const fs::path copy = root / "floor_r2c";
  const fs::path printed = root / "floor_r2c.txt";
  const bench::Measure m = bench::RunCommand(
      {TARNVALE_R2C_FLOOR_PATH, r2c.string(), copy.string(), std::to_string(runs)}, root,
      printed.string());
  fs::remove(copy);
  std::ifstream in(printed);
  std::string word;
  double seconds = -1;
  if (m.status != 0 || !(in >> word >> seconds) || word != "seconds" || seconds < 0) {
    std::fprintf(stderr, "the r2c floor failed on %s (status %d): no floor to measure against\n",
                 r2c.c_str(), m.status);
    std::exit(1);
  }
  return seconds;
}

// A peak memory in MB (2^20 bytes), as a figure and as printed.
double Mb(long kb) {
  return static_cast<double>(kb) / 1024.0;
}

std::string Megabytes(long kb) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", Mb(kb));
  return text;
}

// The network of real archives: 300 stations over a UTM zone 17 grid of 400 x 400 cells
// of 1.5 km from 300000 E, 4800000 N, half of them in clusters (towns), the rest
// anywhere; daily precipitation for 2016.
constexpr int kNetworkStations = 300;
constexpr int kNetworkDays = 366;
constexpr int kNetworkCells = 400;
constexpr int kNetworkRuns = 3;
constexpr double kMissingShare = 0.1;

// The tb0 of the network, `days` long; with `gaps` false every value is present (the same
// values where the other file has one).
void WriteNetworkTb0(const fs::path& path, bool gaps, int days = kNetworkDays) {
  bench::Lcg random(20160101);
  std::vector<double> x(kNetworkStations);
  std::vector<double> y(kNetworkStations);
  for (int s = 0; s < kNetworkStations; ++s) {
    if (s < kNetworkStations / 2) {
      // Ten towns, each with its stations within about 10 km.
      bench::Lcg town(static_cast<std::uint64_t>(s % 10) + 7);
      x[s] = -83.4 + 7.2 * town.Uniform() + 0.25 * (random.Uniform() - 0.5);
      y[s] = 43.4 + 5.2 * town.Uniform() + 0.18 * (random.Uniform() - 0.5);
    } else {
      x[s] = -83.7 + 7.8 * random.Uniform();
      y[s] = 43.2 + 5.6 * random.Uniform();
    }
  }
  std::ofstream out(path);
  out << "########################################\n"
         ":FileType tb0  ASCII  EnSim 1.0\n"
         ":Name               precipitation\n"
         ":Projection         LATLONG\n"
         ":Ellipsoid          WGS84\n"
         ":StartDate          2016/01/01\n"
         ":StartTime          00:00:00.0\n"
         ":DeltaT              24\n"
         ":ColumnMetaData\n";
  char cell[64];
  out << "   :ColumnUnits     ";
  for (int s = 0; s < kNetworkStations; ++s) out << "       mm ";
  out << "\n   :ColumnName      ";
  for (int s = 0; s < kNetworkStations; ++s) {
    std::snprintf(cell, sizeof cell, "NET_%05d ", s + 1);
    out << cell;
  }
  for (const auto& [keyword, values] :
       {std::pair{"   :ColumnLocationX ", &x}, std::pair{"   :ColumnLocationY ", &y}}) {
    out << '\n' << keyword;
    for (int s = 0; s < kNetworkStations; ++s) {
      std::snprintf(cell, sizeof cell, "%10.4f", (*values)[s]);
      out << cell;
    }
  }
  out << "\n:EndColumnMetaData\n:endHeader\n";
  for (int day = 0; day < days; ++day) {
    out << "                    ";
    for (int s = 0; s < kNetworkStations; ++s) {
      const bool starts_late = s % 10 == 1 && day < 30 + s % 200;
      const bool ends_early = s % 10 == 2 && day >= 150 + s % 200;
      const bool outage = s % 10 == 3 && day >= 200 && day < 214;
      const bool missing = random.Uniform() < kMissingShare || starts_late || ends_early || outage;
      const double rain = random.Uniform() < 0.6 ? 0.0 : 25.0 * random.Uniform();
      std::snprintf(cell, sizeof cell, "%10.2f", gaps && missing ? -99.0 : rain);
      out << cell;
    }
    out << '\n';
  }
}

// One figure of the network: met-grid on the series with gaps and without, and the floor
// of the run with gaps.
// Returns the run with gaps.
bench::Measure NetworkCase(const fs::path& met_grid, const fs::path& root, bool netcdf,
                           const bench::Measure& r2c_alone, bench::Targets& targets) {
  const std::string cells = std::to_string(kNetworkCells);
  const fs::path r2c = root / "network.r2c";
  const fs::path nc = root / "network.nc";
  const fs::path grid = root / "network_grid.r2c";
  std::ofstream(grid) << ":FileType r2c  ASCII  EnSim 1.0\n:Projection UTM\n:Ellipsoid WGS84\n"
                         ":Zone 17\n:xOrigin 300000.0\n:yOrigin 4800000.0\n:xCount "
                      << cells << "\n:yCount " << cells
                      << "\n:xDelta 1500.0\n:yDelta 1500.0\n:EndHeader\n";
  bench::Measure runs[2];
  for (const bool gaps : {false, true}) {
    const fs::path tb0 = root / (gaps ? "network_gaps.tb0" : "network_full.tb0");
    std::vector<std::string> command = {met_grid.string(), tb0.string(), "--grid",
                                        grid.string(),     "-o",         r2c.string()};
    if (netcdf) {
      command.push_back("--netcdf");
      command.push_back(nc.string());
    }
    runs[gaps] = Fastest(command, root, (root / "console.txt").string(), r2c, nc, kNetworkRuns);
    if (runs[gaps].status != 0) {
      std::fprintf(stderr, "met-grid failed with status %d\n", runs[gaps].status);
      std::exit(1);
    }
  }
  std::vector<fs::path> outputs = {r2c, root / "console.txt"};
  if (netcdf) outputs.push_back(nc);
  const Floor io = FloorOf(root / "network_gaps.tb0", outputs, root, kNetworkRuns);
  const bench::Measure& gaps = runs[1];
  const bench::Measure& full = runs[0];
  const std::string mode = netcdf ? "network, r2c and --netcdf" : "network, r2c alone";
  std::printf("  %s:\n", netcdf ? "r2c and --netcdf" : "r2c alone");
  std::printf("    output:            %.1f MB\n", bench::MegabytesOf(outputs));
  std::printf(
      "    with gaps:         %.3f s wall (%.3f s processor), peak memory %s (%s)\n", gaps.seconds,
      gaps.cpu_seconds, Megabytes(gaps.max_rss_kb).c_str(),
      targets.AtMost(mode + ": peak memory with gaps", Mb(gaps.max_rss_kb), 150, " MB").c_str());
  std::printf(
      "    every value:       %.3f s wall (%.3f s processor), peak memory %s (%s)\n", full.seconds,
      full.cpu_seconds, Megabytes(full.max_rss_kb).c_str(),
      targets.AtMost(mode + ": peak memory with every value", Mb(full.max_rss_kb), 150, " MB")
          .c_str());
  std::printf(
      "    gaps / every value: %.2f (%s)\n", gaps.seconds / full.seconds,
      targets.AtMost(mode + ": gaps / every value", gaps.seconds / full.seconds, 1.8).c_str());
  std::printf(
      "    I/O alone:         %.3f s wall (cat reading the tb0 %.3f s, cat writing as many bytes "
      "as met-grid %.3f s)\n",
      io.seconds, io.read, io.write);
  if (!netcdf) {
    const double floor = R2cFloorSeconds(r2c, root, kNetworkRuns);
    std::printf(
        "    floor:             %.3f s wall (r2c_floor: met-grid's frames formatted again by the "
        "library's r2c frame writer, three decimals, and written, %d threads; fastest of %d)\n",
        floor, bench::kProcessors, kNetworkRuns);
    std::printf("    gaps / floor:      %.2f (%s)\n", gaps.seconds / floor,
                targets.AtMost(mode + ": gaps / floor", gaps.seconds / floor, 2).c_str());
    return gaps;
  }
  std::printf(
      "    gaps / I/O alone:  %.2f (no target: cat writes the NetCDF's bytes as they are, "
      "compressed; the target with --netcdf is the one of the deflate floor below)\n",
      gaps.seconds / io.seconds);
  const double deflate = bench::DeflateFloorSeconds(nc, "pr", bench::kProcessors, kNetworkRuns);
  std::printf(
      "    deflate floor:     %.3f s wall (the NetCDF's chunks deflated again at level 1 by "
      "libdeflate, %d threads)\n",
      deflate, bench::kProcessors);
  const double ratio = gaps.seconds / (1.3 * r2c_alone.seconds + deflate);
  std::printf(
      "    with gaps / (1.3 x r2c alone with gaps + deflate floor): %.2f (%s)\n", ratio,
      targets.AtMost(mode + ": with gaps / (1.3 x r2c alone + deflate floor)", ratio, 1).c_str());
  return gaps;
}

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
  double longer_seconds = 0;  // wall time of the longer run on two processors
};

// A run of `command` on `processors` processors; its peak memory raises `peak_kb`, and
// it replaces `best` where it is faster (in wall and in processor time apart).
void SizeRun(const std::vector<std::string>& command, const fs::path& root, int processors,
             bool first, bench::Measure& best, long& peak_kb) {
  fs::remove(root / "size.r2c");
  fs::remove(root / "size.nc");
  const bench::Measure m =
      bench::RunCommand(command, root, (root / "console.txt").string(), processors);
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
  std::ofstream(grid) << ":FileType r2c  ASCII  EnSim 1.0\n:Projection UTM\n:Ellipsoid WGS84\n"
                         ":Zone 17\n:xOrigin 300000.0\n:yOrigin 4800000.0\n:xCount "
                      << cells << "\n:yCount " << cells
                      << "\n:xDelta 1500.0\n:yDelta 1500.0\n:EndHeader\n";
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
  bench::Measure two[2];
  bench::Measure one[2];
  long peak_kb = 0;
  const int runs_two = SizeRuns(cells, bench::kProcessors, netcdf);
  const int runs_one = SizeRuns(cells, 1, netcdf);
  for (int run = 0; run < std::max(runs_two, runs_one); ++run) {
    for (const int length : {0, 1}) {
      if (run < runs_two)
        SizeRun(commands[length], root, bench::kProcessors, run == 0, two[length], peak_kb);
      if (run < runs_one) SizeRun(commands[length], root, 1, run == 0, one[length], peak_kb);
    }
  }
  const double cell_steps = static_cast<double>(cells) * cells * (longer - kSizeFirstSteps);
  return {(two[1].cpu_seconds - two[0].cpu_seconds) / cell_steps * 1e9,
          (one[1].seconds - one[0].seconds) / (two[1].seconds - two[0].seconds),
          static_cast<double>(peak_kb) / 1024.0, two[1].seconds};
}

void SizeCases(const fs::path& met_grid, const fs::path& root, bench::Targets& targets) {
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
      "peak memory; with --netcdf, the longer run against 1.3 x r2c alone's plus the deflate "
      "floor of its NetCDF:\n",
      kNetworkStations, kSizeFirstSteps, kSizeCellSteps / 1e6, kSizeLeastSteps, kSizeFirstSteps,
      bench::kProcessors, bench::kProcessors, bench::kProcessors);
  std::vector<double> r2c_longer(sizes.size());  // by size: r2c alone's longer run
  for (const bool netcdf : {false, true}) {
    double at_400 = 0;
    const char* mode = netcdf ? "r2c and --netcdf" : "r2c alone";
    for (std::size_t size = 0; size < sizes.size(); ++size) {
      const int cells = sizes[size];
      const SizeFigures f = SizeCase(met_grid, root, cells, netcdf);
      if (cells == 400) at_400 = f.cpu_ns;
      if (!netcdf) r2c_longer[size] = f.longer_seconds;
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
      // The NetCDF of the longer run is the one left by the last run.
      const double deflate =
          bench::DeflateFloorSeconds(root / "size.nc", "pr", bench::kProcessors, 2);
      const double ratio = f.longer_seconds / (1.3 * r2c_longer[size] + deflate);
      std::printf(
          "  %-16s %4s   %-4s %d steps %.2f s wall / (1.3 x r2c alone's %.2f s + deflate floor "
          "%.2f s): %.2f (%s)\n",
          "", "", "", SizeSteps(cells), f.longer_seconds, r2c_longer[size], deflate, ratio,
          targets.AtMost(what + ": run / (1.3 x r2c alone + deflate floor)", ratio, 1).c_str());
    }
  }
}

// Grids of widths from 100 to 400 cells and heights from 50 to 400 with --netcdf: their
// seconds per million cell-steps, which the chunks' shape should not change much, beyond
// what any run takes (a run of one step on a small grid).
void ShapeSweep(const fs::path& met_grid, const fs::path& root, bench::Targets& targets) {
  constexpr int kSweepSteps = 366;
  const fs::path tb0 = root / "sweep.tb0";
  WriteTb0(tb0, kSweepSteps);
  const fs::path r2c = root / "sweep.r2c";
  const fs::path nc = root / "sweep.nc";
  // What every run takes whatever its grid: the start, the NetCDF's definitions, the end.
  const fs::path one_step = root / "one_step.tb0";
  WriteTb0(one_step, 1);
  const bench::Measure start =
      Fastest({met_grid.string(), one_step.string(), "--origin", std::to_string(kWest),
               std::to_string(kSouth), "--delta", "0.5", "0.5", "--count", "10", "10", "-o",
               r2c.string(), "--netcdf", nc.string()},
              root, (root / "console.txt").string(), r2c, nc);
  std::printf(
      "met-grid: %d stations x %d steps with --netcdf onto LATLONG grids of 5 x 5 degrees, "
      "seconds per million cell-steps beyond the %.3f s of one step on 10 x 10 cells:\n"
      "      rows:",
      kStations, kSweepSteps, start.seconds);
  const std::vector<int> widths = {100, 150, 190, 256, 400};
  const std::vector<int> heights = {50, 100, 400};
  for (const int rows : heights) std::printf(" %8d", rows);
  std::printf("\n");
  double fastest = 0.0;
  double slowest = 0.0;
  for (const int columns : widths) {
    std::printf("  %4d columns", columns);
    for (const int rows : heights) {
      const bench::Measure m =
          Fastest({met_grid.string(), tb0.string(), "--origin", std::to_string(kWest),
                   std::to_string(kSouth), "--delta", std::to_string(kDelta * kCells / columns),
                   std::to_string(kDelta * kCells / rows), "--count", std::to_string(columns),
                   std::to_string(rows), "-o", r2c.string(), "--netcdf", nc.string()},
                  root, (root / "console.txt").string(), r2c, nc, 2);
      if (m.status != 0) {
        std::fprintf(stderr, "met-grid failed with status %d\n", m.status);
        std::exit(1);
      }
      const double per_million =
          (m.seconds - start.seconds) / (static_cast<double>(columns) * rows * kSweepSteps / 1e6);
      fastest = fastest == 0.0 ? per_million : std::min(fastest, per_million);
      slowest = std::max(slowest, per_million);
      std::printf(" %8.4f", per_million);
    }
    std::printf("\n");
  }
  std::printf(
      "  slowest / fastest: %.2f (%s)\n", slowest / fastest,
      targets.AtMost("sweep of widths and heights: slowest / fastest", slowest / fastest, 1.5)
          .c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (argc > 3 && std::string(argv[3]) != "sizes")) {
    std::fprintf(stderr, "Usage: met_grid_bench <met-grid> <scratch directory> [sizes]\n");
    return 2;
  }
  bench::UseTwoProcessors();
  const fs::path met_grid = fs::absolute(argv[1]);
  const fs::path root = fs::absolute(argv[2]);
  fs::remove_all(root);
  fs::create_directories(root);
  bench::Targets targets;
  if (argc > 3) {
    std::printf("Every command on %d processors, unless it says otherwise.\n", bench::kProcessors);
    SizeCases(met_grid, root, targets);
    targets.PrintSummary();
    return 0;
  }
  const fs::path tb0 = root / "bench_tag.tb0";
  const fs::path r2c = root / "bench_tag.r2c";
  WriteTb0(tb0);
  std::printf("Every command on %d processors, unless it says otherwise.\n", bench::kProcessors);
  std::printf("met-grid: %d stations x %d steps (%.1f MB) onto %d x %d cells\n", kStations, kSteps,
              bench::MegabytesOf({tb0}), kCells, kCells);

  const std::string cells = std::to_string(kCells);
  const bench::Measure gridded =
      Fastest({met_grid.string(), tb0.string(), "--origin", std::to_string(kWest),
               std::to_string(kSouth), "--delta", std::to_string(kDelta), std::to_string(kDelta),
               "--count", cells, cells, "-o", r2c.string()},
              root, (root / "console.txt").string(), r2c);
  if (gridded.status != 0) {
    std::fprintf(stderr, "met-grid failed with status %d\n", gridded.status);
    return 1;
  }
  const std::vector<fs::path> outputs = {r2c, root / "console.txt"};
  const Floor io = FloorOf(tb0, outputs, root, kRuns);
  const double floor = R2cFloorSeconds(r2c, root, kRuns);
  std::printf("  output:   %.1f MB\n", bench::MegabytesOf(outputs));
  std::printf(
      "  met-grid: %.3f s wall (%.3f s processor), peak memory %s (%s)\n", gridded.seconds,
      gridded.cpu_seconds, Megabytes(gridded.max_rss_kb).c_str(),
      targets.AtMost("12 stations: peak memory", Mb(gridded.max_rss_kb), 200, " MB").c_str());
  std::printf(
      "  floor:    %.3f s wall (r2c_floor: met-grid's frames formatted again by the library's "
      "r2c frame writer, three decimals, and written, %d threads; fastest of %d)\n",
      floor, bench::kProcessors, kRuns);
  std::printf(
      "  I/O alone: %.3f s wall (cat reading the tb0 %.3f s, cat writing as many bytes as "
      "met-grid %.3f s; %.3f s processor)\n",
      io.seconds, io.read, io.write, io.cpu_seconds);
  std::printf("  met-grid / floor: %.2f (%s); met-grid / I/O alone: %.2f (no target)\n",
              gridded.seconds / floor,
              targets.AtMost("12 stations: met-grid / floor", gridded.seconds / floor, 2).c_str(),
              gridded.seconds / io.seconds);

  WriteNetworkTb0(root / "network_gaps.tb0", true);
  WriteNetworkTb0(root / "network_full.tb0", false);
  std::printf(
      "met-grid: %d stations x %d days (%.1f MB), 10%% missing, late starts, early ends "
      "and an outage, onto %d x %d UTM cells\n",
      kNetworkStations, kNetworkDays, bench::MegabytesOf({root / "network_gaps.tb0"}),
      kNetworkCells, kNetworkCells);
  const bench::Measure r2c_alone = NetworkCase(met_grid, root, false, {}, targets);
  NetworkCase(met_grid, root, true, r2c_alone, targets);
  SizeCases(met_grid, root, targets);
  ShapeSweep(met_grid, root, targets);
  bench::PeersCase(met_grid, root, root / "network_gaps.tb0", targets);
  targets.PrintSummary();
  return 0;
}
