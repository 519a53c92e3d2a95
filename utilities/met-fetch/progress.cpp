/*
 * Counts ended downloads and redraws one terminal line in place, first from the constructor and
 * then from Ended, until Clear wipes it.
 */
#include "progress.h"

#include <cstdio>

namespace met_fetch {

Progress::Progress(std::ostream& out, bool shown, std::int64_t total)
    : out_(out),
      shown_(shown && total > 0),
      total_(total),
      start_(std::chrono::steady_clock::now()) {
  if (shown_) Draw();
}

void Progress::Ended(bool fetched) {
  (fetched ? fetched_ : failed_) += 1;
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - drawn_ >= std::chrono::milliseconds(200) || fetched_ + failed_ == total_) Draw();
}

void Progress::Draw() {
  const auto now = std::chrono::steady_clock::now();
  drawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const std::int64_t done = fetched_ + failed_;
  char line[160];
  int length = std::snprintf(line, sizeof line, "met-fetch: %lld of %lld files, %lld failed",
                             static_cast<long long>(done), static_cast<long long>(total_),
                             static_cast<long long>(failed_));
  // Nothing is done at the first drawing, and the test keeps both divisions off zero. With 50 of
  // 200 files done in 10 s, the rate is 5.0 files/s and 30 s are left.
  if (done > 0 && seconds > 0.0) {
    const double rate = static_cast<double>(done) / seconds;
    const double left = static_cast<double>(total_ - done) / rate;
    std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                  ", %.1f files/s, %.0f s left", rate, left);
  }
  // \r returns to the first column and \033[K erases to the end of the line, so a shorter text
  // leaves no remains of a longer one.
  out_ << "\r\033[K" << line << std::flush;
}

void Progress::Clear() {
  if (shown_) out_ << "\r\033[K" << std::flush;
}

}  // namespace met_fetch
