// Running a program for the benchmarks: its wall time, its peak memory and its exit
// status, with standard input from a text and standard output into a file.
#ifndef TARNVALE_BENCH_BENCH_RUN_H_
#define TARNVALE_BENCH_BENCH_RUN_H_

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Measure {
  double seconds = 0;      // wall time
  double cpu_seconds = 0;  // user and system time of the process and its threads
  long max_rss_kb = 0;
  int status = -1;
};

// Runs `argv` in `dir` with `input` on standard input and `output` as standard output.
Measure RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                   const std::string& input, const std::string& output);

// The total size of `files` in MB (10^6 bytes).
double MegabytesOf(const std::vector<std::filesystem::path>& files);

}  // namespace bench

#endif  // TARNVALE_BENCH_BENCH_RUN_H_
