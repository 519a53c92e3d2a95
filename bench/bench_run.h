// What the benchmarks share: running a program (its wall time, its peak memory and its
// exit status, with nothing on standard input and standard output into a file) on two
// processors (or one, to compare), and a small random generator that gives every run the same
// inputs.
#ifndef TARNVALE_BENCH_BENCH_RUN_H_
#define TARNVALE_BENCH_BENCH_RUN_H_

#include <cstdint>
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

// The targets are for a machine of two cores: every command runs on the first two of the
// processors this process may use (all of them where it may use fewer), so that a larger
// machine gives comparable figures.
inline constexpr int kProcessors = 2;

// Keeps the calling process on the processors RunCommand gives its commands, for what a
// benchmark measures in itself.
void UseTwoProcessors();

// Runs `argv` in `dir` with standard input empty (/dev/null) and `output` as standard
// output, on at most `processors` processors (the first of those this process may use),
// once what was written before is on the disk (sync, not timed).
Measure RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                   const std::string& output, int processors = kProcessors);

// The total size of `files` in MB (10^6 bytes).
double MegabytesOf(const std::vector<std::filesystem::path>& files);

// A small deterministic generator, so every run sees the same inputs.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  // The next number of [0, 1).
  double Uniform() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

}  // namespace bench

#endif  // TARNVALE_BENCH_BENCH_RUN_H_
