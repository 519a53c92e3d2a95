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
//   processor against two (size_cases.h); grids of many widths and heights with --netcdf;
//   and met-grid beside its peers (peers.h).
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
#include "network_tb0.h"
#include "peers.h"
#include "size_cases.h"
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

// The network onto a UTM zone 17 grid of 400 x 400 cells of 1.5 km from 300000 E,
// 4800000 N (network_tb0.h).
constexpr int kNetworkCells = 400;
constexpr int kNetworkRuns = 3;

// One figure of the network: met-grid on the series with gaps and without, and the floor
// of the run with gaps.
// Returns the run with gaps.
bench::Measure NetworkCase(const fs::path& met_grid, const fs::path& root, bool netcdf,
                           const bench::Measure& r2c_alone, bench::Targets& targets) {
  const fs::path r2c = root / "network.r2c";
  const fs::path nc = root / "network.nc";
  const fs::path grid = root / "network_grid.r2c";
  bench::WriteNetworkGrid(grid, kNetworkCells, 1500.0);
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
  const double deflate = bench::DeflateFloorSeconds(nc, bench::kProcessors, kNetworkRuns);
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
  // This case's floor has been cat's reading and writing since it was first measured; the
  // formatting floor is printed beside it.
  std::printf(
      "  met-grid / I/O alone: %.2f (%s); met-grid / formatting floor: %.2f (no target)\n",
      gridded.seconds / io.seconds,
      targets.AtMost("12 stations: met-grid / I/O alone", gridded.seconds / io.seconds, 2).c_str(),
      gridded.seconds / floor);

  bench::WriteNetworkTb0(root / "network_gaps.tb0", true);
  bench::WriteNetworkTb0(root / "network_full.tb0", false);
  std::printf(
      "met-grid: %d stations x %d days (%.1f MB), 10%% missing, late starts, early ends "
      "and an outage, onto %d x %d UTM cells\n",
      bench::kNetworkStations, bench::kNetworkDays, bench::MegabytesOf({root / "network_gaps.tb0"}),
      kNetworkCells, kNetworkCells);
  const bench::Measure r2c_alone = NetworkCase(met_grid, root, false, {}, targets);
  NetworkCase(met_grid, root, true, r2c_alone, targets);
  SizeCases(met_grid, root, targets);
  ShapeSweep(met_grid, root, targets);
  bench::PeersCase(met_grid, root, root / "network_gaps.tb0", targets);
  targets.PrintSummary();
  return 0;
}
