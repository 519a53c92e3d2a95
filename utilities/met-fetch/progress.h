// The progress line of met-fetch on standard error, kept on one line of a terminal:
// files done of the total, failures, the rate and the time left; nothing when standard
// error is not a terminal.
#ifndef TARNVALE_MET_FETCH_PROGRESS_H_
#define TARNVALE_MET_FETCH_PROGRESS_H_

#include <chrono>
#include <cstdint>
#include <ostream>

namespace met_fetch {

class Progress {
 public:
  // A line for `total` downloads on `out`, drawn only when `shown`.
  Progress(std::ostream& out, bool shown, std::int64_t total);

  // One download more has ended, fetched or failed; redraws the line at most 5 times a
  // second (and at the last download).
  void Ended(bool fetched);
  // Removes the line, so that what follows starts at the left margin.
  void Clear();

 private:
  void Draw();

  std::ostream& out_;
  bool shown_;
  std::int64_t total_;
  std::int64_t fetched_ = 0;
  std::int64_t failed_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace met_fetch

#endif  // TARNVALE_MET_FETCH_PROGRESS_H_
