// Where a run's messages go: the console and the run logs, which every stage of a run
// writes to and which therefore travel together as one RunContext.
#ifndef TARNVALE_QUARN_RUN_CONTEXT_H_
#define TARNVALE_QUARN_RUN_CONTEXT_H_

#include <cstdio>
#include <string_view>

#include "output_file.h"
#include "problem_log.h"
#include "text_format/free_format_line.h"

namespace quarn {

// Console standard output. Progress lines are dropped in a quiet run, warnings never.
// Lines are buffered; Flush() before reading the console.
class Console {
 public:
  explicit Console(bool quiet = false) : quiet_(quiet) {}

  bool quiet() const { return quiet_; }

  // A progress line.
  void Line(const text_format::FreeFormatLine& line) {
    if (!quiet_) Text(line.str());
  }
  // An empty progress line.
  void Empty() {
    if (!quiet_) std::fputc('\n', stdout);
  }
  // A line that tells of something wrong or missing: shown in a quiet run too.
  void Warning(const text_format::FreeFormatLine& line) { Text(line.str()); }
  // An empty line that belongs to a warning.
  void WarningEmpty() { std::fputc('\n', stdout); }
  // A prompt: shown in a quiet run too, since the user has to answer it.
  void Prompt(const text_format::FreeFormatLine& line) { Text(line.str()); }
  // A summary line that stands for a year's progress lines: shown in a quiet run only.
  void Summary(const text_format::FreeFormatLine& line) {
    if (quiet_) Text(line.str());
  }
  void Flush() { std::fflush(stdout); }

 private:
  static void Text(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }

  bool quiet_;
};

// The run logs and the scratch file, in the working directory. The math log and the
// evening trace stay closed in a run without trace, and what is written to them is
// dropped.
struct RunLogs {
  files::OutputFile info;     // "Quarn_info.txt": the trace of every stage
  files::OutputFile summary;  // "sta_precip_sum.txt": one line of precipitation totals per year
  ProblemLog problems;        // "Quarn_problems reading.txt": input that could not be used
  files::OutputFile math;     // "math_output.txt": every computed temperature value
  files::OutputFile trace;    // "temp.txt": the evening values of the temperature curve
  bool tracing = true;        // the math log and the evening trace are written

  void Info(const text_format::FreeFormatLine& line) { info.WriteLine(line.str()); }
};

struct RunContext {
  explicit RunContext(bool quiet = false) : console(quiet) {}

  Console console;
  RunLogs logs;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_RUN_CONTEXT_H_
