// Header lines of an EnSim file as the library's callers read them: numbered, blank lines
// and "#" comments skipped, each split with SplitLine into the lower-cased keyword and
// the rest.
#ifndef TARNVALE_ENSIM_PLOT_HEADER_LINES_H_
#define TARNVALE_ENSIM_PLOT_HEADER_LINES_H_

#include <cstdint>
#include <fstream>
#include <string>

namespace ensim_plot {

class HeaderLines {
 public:
  // Opens `path`; throws PlotError when it cannot be opened.
  explicit HeaderLines(const std::string& path);

  // Reads on to the next keyword line of the header and returns true; returns false at
  // ":endHeader" (the file then stands after it), at a line that is not a keyword line
  // (the file then stands at that line again, so that it is read as data), or at the end
  // of the file.
  bool Next();

  const std::string& keyword() const { return keyword_; }  // lower-cased
  int keyLen() const { return static_cast<int>(keyword_.size()); }
  std::string& rest() { return rest_; }
  // The number in the file of the line at which the file stands (counted from 1).
  std::int64_t next_number() const { return next_number_; }
  std::ifstream& file() { return file_; }

  // Throws PlotError "<path> line <n>: <report>" for the keyword line last read.
  [[noreturn]] void Fail(const std::string& report) const;

 private:
  std::string path_;
  std::ifstream file_;
  std::int64_t number_ = 0;       // of the line last read
  std::int64_t next_number_ = 1;  // of the line the file stands at
  std::string keyword_;
  std::string rest_;
};

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_HEADER_LINES_H_
