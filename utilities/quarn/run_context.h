// Where a run's messages go: the console and the run logs, which every stage of a run
// writes to and which therefore travel together as one RunContext.
#ifndef TARNVALE_QUARN_RUN_CONTEXT_H_
#define TARNVALE_QUARN_RUN_CONTEXT_H_

#include <cstdio>
#include <string_view>

#include "output_file.h"
#include "text_format/free_format_line.h"

namespace quarn {

// Console standard output. Lines are buffered; Flush() before reading the console.
class Console {
 public:
  void Line(const text_format::FreeFormatLine& line) { Text(line.str()); }
  void Text(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  void Empty() { std::fputc('\n', stdout); }
  void Flush() { std::fflush(stdout); }
};

// The run logs and the scratch file, in the working directory.
struct RunLogs {
  OutputFile info;      // "Quarn_info.txt": the trace of every stage
  OutputFile summary;   // "sta_precip_sum.txt": one line of precipitation totals per year
  OutputFile problems;  // "Quarn_problems reading.txt": input values that could not be used
  OutputFile math;      // "math_output.txt": every computed temperature value
  OutputFile trace;     // "temp.txt": the evening values of the temperature curve

  void Info(const text_format::FreeFormatLine& line) { info.WriteLine(line.str()); }
};

struct RunContext {
  Console console;
  RunLogs logs;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_RUN_CONTEXT_H_
