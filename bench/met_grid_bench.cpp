// Benchmark of met-grid: a year of 4-hourly temperature (2190 data lines) at 12 stations,
// generated deterministically, gridded onto a LATLONG grid of 100 x 100 cells. It prints
// met-grid's wall time and peak memory against the I/O floor: cat reading the tb0 file and
// writing as many bytes as met-grid wrote. Each is run five times; the fastest counts. As the
// machine may be busy with other work, the processor time of each is printed too.
//
// Usage: met_grid_bench <path of met-grid> <scratch directory>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "bench_run.h"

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
void WriteTb0(const fs::path& path) {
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
  for (int k = 0; k < kSteps; ++k) {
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
                       const std::string& output, const fs::path& written) {
  bench::Measure best;
  for (int run = 0; run < kRuns; ++run) {
    fs::remove(written);
    const bench::Measure m = bench::RunCommand(command, dir, output);
    if (m.status != 0) return m;
    if (run == 0 || m.seconds < best.seconds) best = m;
    if (m.max_rss_kb > best.max_rss_kb) best.max_rss_kb = m.max_rss_kb;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: met_grid_bench <met-grid> <scratch directory>\n");
    return 2;
  }
  const fs::path met_grid = fs::absolute(argv[1]);
  const fs::path root = fs::absolute(argv[2]);
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path tb0 = root / "bench_tag.tb0";
  const fs::path r2c = root / "bench_tag.r2c";
  WriteTb0(tb0);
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
  // The floor: cat reads the tb0 file, then cat writes the same number of bytes.
  const bench::Measure read = Fastest({"cat", tb0.string()}, root, "/dev/null", {});
  std::vector<std::string> write_all = {"cat"};
  for (const fs::path& f : outputs) write_all.push_back(f.string());
  const fs::path copy = root / "floor_copy";
  const bench::Measure written = Fastest(write_all, root, copy.string(), copy);
  fs::remove(copy);
  const double floor = read.seconds + written.seconds;
  std::printf("  output:   %.1f MB\n", bench::MegabytesOf(outputs));
  std::printf("  met-grid: %.3f s wall (%.3f s processor), peak memory %.1f MB\n", gridded.seconds,
              gridded.cpu_seconds, static_cast<double>(gridded.max_rss_kb) / 1024.0);
  std::printf(
      "  floor:    %.3f s wall (cat reading the tb0 %.3f s, cat writing the output %.3f s; "
      "%.3f s processor)\n",
      floor, read.seconds, written.seconds, read.cpu_seconds + written.cpu_seconds);
  std::printf("  ratio met-grid / floor: %.2f (target at most 1.5); peak memory target 200 MB\n",
              gridded.seconds / floor);
  return 0;
}
