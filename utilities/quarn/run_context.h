// What the stages of a run share besides the station table: the console, the run logs
// opened at start-up, the fixed texts of every tb0 header, the state of the current year,
// and the Stop by which a stage ends the run.
#ifndef TARNVALE_QUARN_RUN_CONTEXT_H_
#define TARNVALE_QUARN_RUN_CONTEXT_H_

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "output_file.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_line.h"

namespace quarn {

// Thrown by a stage to end the run; what() is the stop message, e.g. "in Quarn @ 141".
class Stop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

// The fixed values written into the header of every tb0 file.
struct HeaderConstants {
  text_format::FixedText<10> projection = "LATLONG";
  text_format::FixedText<30> source = "met_stations";
  text_format::FixedText<40> program = "Quarn.exe";
  text_format::FixedText<40> name = "daily_precip";
  text_format::FixedText<10> ellipsoid = "WGS84";
  text_format::FixedText<10> start_time = "00:00:00.00";  // keeps "00:00:00.0"
  float unit_conversion = 1.0f;
};

// The year being processed and what its stages found so far.
struct YearState {
  std::int32_t year = 0;
  bool data_found = false;  // some station delivered a valid value this year
  int day_count = 0;        // N: the largest number of daily records of any file this year
};

// Channel numbers printed in the open and close messages of the output files.
inline constexpr int kTb0Channel = 51;
inline constexpr int kStationFileChannel = 52;

}  // namespace quarn

#endif  // TARNVALE_QUARN_RUN_CONTEXT_H_
