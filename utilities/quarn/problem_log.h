// The problems log "Quarn_problems reading.txt": one line for every input that the run
// could not use as it stands, counted by kind, so that the end of a run can say how many
// there were and a script can tell a clean run from one with problems.
#ifndef TARNVALE_QUARN_PROBLEM_LOG_H_
#define TARNVALE_QUARN_PROBLEM_LOG_H_

#include <array>
#include <string_view>

#include "output_file.h"

namespace quarn {

class ProblemLog {
 public:
  enum class Kind {
    kRefusedFile,        // a climate file whose records were not read
    kMisdatedFile,       // a climate file whose records are not on the days they were placed on
    kHeaderValue,        // a station name, position or elevation that could not be used
    kUnreadableRecords,  // a climate file with records on their day that could not be read
    kUnreadDownload,     // a climate file of the year in the folder that no station read
    kOtherStation,       // a climate file whose Climate ID is not its station's
    kSkippedListLine,    // a station-list line that is not a station line
    kUnknownStation,     // a listed station that the station inventory does not hold
    kEmptyYear,          // a year in which no station's climate file was read
    kAccumulated,        // a station-year with accumulated precipitation totals, kept
    kSuspectZeros,       // a station-year that only writes zeros, kept
    kOther,              // anything else: inventory rows, ambiguous downloads, missing values
  };
  static constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::kOther) + 1;

  files::OutputFile& file() { return file_; }

  // Writes `line` and counts it as a problem of `kind`.
  void Report(Kind kind, std::string_view line) {
    file_.WriteLine(line);
    ++counts_[static_cast<std::size_t>(kind)];
  }
  // Writes `line`, a further line about the problem reported last.
  void Add(std::string_view line) { file_.WriteLine(line); }

  int count(Kind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  bool empty() const {
    for (const int n : counts_) {
      if (n > 0) return false;
    }
    return true;
  }

 private:
  files::OutputFile file_;
  std::array<int, kKindCount> counts_{};
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_PROBLEM_LOG_H_
