// Benchmark of the converter on its largest input: a working tree of 999 stations with a
// complete leap year of daily records each, generated deterministically. It runs quarn on
// the tree twice, as a full run with its trace logs and as a production run without them
// (--no-trace), and for each the I/O floor: reading every input file and writing as many
// bytes as that run wrote, both with cat. It prints wall times, quarn's peak memory and
// the ratio quarn / floor of each run.
//
// Usage: quarn_bench <path of quarn> <scratch directory> [stations]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_run.h"
#include "targets.h"

namespace fs = std::filesystem;
using bench::Measure;
using bench::MegabytesOf;
using bench::RunCommand;

namespace {

constexpr int kYear = 2016;
constexpr int kDays = 366;

void WriteTree(const fs::path& work, int stations) {
  std::ofstream list(work / "met_sta_list.txt");
  bench::Lcg random(20160101);
  for (int s = 1; s <= stations; ++s) {
    const int number = 1000 + s;  // four digits: 56-character lines
    char line[128];
    std::snprintf(line, sizeof line, "%-40s%-3s%4d   1962 Y\n", "BENCH STATION", "AB", number);
    list << line;

    std::ofstream csv(work /
                      ("sta_" + std::to_string(number) + "_" + std::to_string(kYear) + ".csv"));
    csv << "\"Station Name\",\"BENCH STATION " << s << "\"\n\"Province\",\"ALBERTA\"\n";
    char value[160];
    std::snprintf(value, sizeof value,
                  "\"Latitude\",\"%.2f\"\n\"Longitude\",\"%.2f\"\n\"Elevation\",\"%.1f\"\n",
                  45.0 + 10.0 * random.Uniform(), -120.0 + 40.0 * random.Uniform(),
                  1500.0 * random.Uniform());
    csv << value << "\n";
    csv << "\"Date/Time\",\"Year\",\"Month\",\"Day\",\"Data Quality\",\"Max Temp (C)\",\"Max Temp "
           "Flag\","
           "\"Min Temp (C)\",\"Min Temp Flag\",\"Mean Temp (C)\",\"Mean Temp Flag\",\"Heat Deg "
           "Days (C)\","
           "\"Heat Deg Days Flag\",\"Cool Deg Days (C)\",\"Cool Deg Days Flag\",\"Total Rain "
           "(mm)\","
           "\"Total Rain Flag\",\"Total Snow (cm)\",\"Total Snow Flag\",\"Total Precip (mm)\","
           "\"Total Precip Flag\",\"Snow on Grnd (cm)\",\"Snow on Grnd Flag\",\"Dir of Max Gust "
           "(10s deg)\","
           "\"Dir of Max Gust Flag\",\"Spd of Max Gust (km/h)\",\"Spd of Max Gust Flag\"\n";
    const std::chrono::sys_days first = std::chrono::year(kYear) / 1 / 1;
    for (int d = 0; d < kDays; ++d) {
      const std::chrono::year_month_day date(first + std::chrono::days(d));
      const int month = static_cast<int>(static_cast<unsigned>(date.month()));
      const int day = static_cast<int>(static_cast<unsigned>(date.day()));
      const double mean = 5.0 + 15.0 * (random.Uniform() - 0.5) + 12.0 * (d % 183) / 183.0;
      const double max = mean + 2.0 + 6.0 * random.Uniform();
      const double min = mean - 2.0 - 6.0 * random.Uniform();
      const double precip = random.Uniform() < 0.35 ? 20.0 * random.Uniform() : 0.0;
      char record[400];
      std::snprintf(record, sizeof record,
                    "\"%d-%02d-%02d\",\"%d\",\"%02d\",\"%02d\",\"\",\"%.1f\",\"\",\"%.1f\",\"\",\"%"
                    ".1f\",\"\","
                    "\"%.1f\",\"\",\"0.0\",\"\",\"%.1f\",\"\",\"0.0\",\"\",\"%.1f\",\"\",\"0\","
                    "\"\",\"\",\"\",\"\",\"\"\n",
                    kYear, month, day, kYear, month, day, max, min, mean,
                    mean < 18.0 ? 18.0 - mean : 0.0, precip, precip);
      csv << record;
    }
  }
}

struct RunResult {
  Measure quarn;
  std::vector<fs::path> outputs;
  double output_mb = 0;
  Measure read;     // cat reading every input
  Measure written;  // cat writing as many bytes as quarn wrote
  double floor() const { return read.seconds + written.seconds; }
};

// Runs quarn with `options` on the tree, then its I/O floor. Returns false if quarn failed.
bool RunAndFloor(const fs::path& quarn, const std::vector<std::string>& options,
                 const fs::path& root, const std::vector<fs::path>& inputs, bool tracing,
                 RunResult& result) {
  const fs::path work = root / "raing" / "met";
  const std::string year = std::to_string(kYear);
  std::vector<std::string> command = {quarn.string()};
  command.insert(command.end(), options.begin(), options.end());
  command.push_back(year);
  result.quarn = RunCommand(command, work, (root / "console.txt").string());
  if (result.quarn.status != 0) {
    std::fprintf(stderr, "quarn failed with status %d\n", result.quarn.status);
    return false;
  }
  result.outputs = {root / "console.txt", root / "raing" / (year + "0101_rag.tb0"),
                    root / "tempg" / (year + "0101_tag.tb0")};
  for (const char* name : {"Quarn_info.txt", "sta_precip_sum.txt", "Quarn_problems reading.txt"}) {
    result.outputs.push_back(work / name);
  }
  if (tracing) {
    for (const char* name : {"math_output.txt", "temp.txt"}) result.outputs.push_back(work / name);
  }
  result.outputs.push_back(work / (year + "_met_stations.xyz"));
  result.output_mb = MegabytesOf(result.outputs);

  // The floor: cat reads every input, then cat writes the same number of bytes.
  std::vector<std::string> read_all = {"cat"};
  for (const fs::path& f : inputs) read_all.push_back(f.string());
  std::vector<std::string> write_all = {"cat"};
  for (const fs::path& f : result.outputs) write_all.push_back(f.string());
  result.read = RunCommand(read_all, root, "/dev/null");
  result.written = RunCommand(write_all, root, (root / "floor_copy").string());
  fs::remove(root / "floor_copy");
  return true;
}

void Report(const char* title, const char* name, const RunResult& r, bench::Targets& targets) {
  const double peak_mb = static_cast<double>(r.quarn.max_rss_kb) / 1024.0;
  const double ratio = r.quarn.seconds / r.floor();
  std::printf("%s\n", title);
  std::printf("  output: %zu files, %.1f MB\n", r.outputs.size(), r.output_mb);
  std::printf("  quarn:  %.3f s wall, peak memory %.1f MB (%s)\n", r.quarn.seconds, peak_mb,
              targets.AtMost(std::string(name) + ": peak memory", peak_mb, 320, " MB").c_str());
  std::printf("  floor:  %.3f s (cat reading inputs %.3f s, cat writing outputs %.3f s)\n",
              r.floor(), r.read.seconds, r.written.seconds);
  std::printf("  ratio quarn / floor: %.2f (%s)\n", ratio,
              targets.AtMost(std::string(name) + ": quarn / floor", ratio, 3).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: quarn_bench <quarn> <scratch directory> [stations]\n");
    return 2;
  }
  const fs::path quarn = fs::absolute(argv[1]);
  const fs::path root = fs::absolute(argv[2]);
  const int stations = argc > 3 ? std::stoi(argv[3]) : 999;
  fs::remove_all(root);
  const fs::path work = root / "raing" / "met";
  fs::create_directories(work);
  fs::create_directories(root / "tempg");
  std::printf("generating %d stations x %d days in %s\n", stations, kDays, root.c_str());
  WriteTree(work, stations);

  std::vector<fs::path> inputs;
  for (const auto& e : fs::directory_iterator(work)) inputs.push_back(e.path());
  std::printf("input:  %zu files, %.1f MB\n", inputs.size(), MegabytesOf(inputs));

  RunResult full;
  RunResult production;
  if (!RunAndFloor(quarn, {}, root, inputs, true, full)) return 1;
  fs::remove(work / "math_output.txt");
  fs::remove(work / "temp.txt");
  if (!RunAndFloor(quarn, {"--no-trace"}, root, inputs, false, production)) return 1;
  bench::Targets targets;
  Report("full run (math_output.txt and temp.txt written):", "full run", full, targets);
  Report("production run (--no-trace):", "production run", production, targets);
  targets.PrintSummary();
  return 0;
}
