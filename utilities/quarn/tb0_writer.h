// The tb0 writer: one EnSim "tb0" ASCII time-series file per call, with its fixed header,
// one column metadata cell per station and one data line per time step, each holding one
// value of a series per station in station-table order.
#ifndef TARNVALE_QUARN_TB0_WRITER_H_
#define TARNVALE_QUARN_TB0_WRITER_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "run_context.h"

namespace quarn {

// The unit and type cells of a file's columns: the same for every station.
struct Tb0Columns {
  enum class Alignment { kRight, kLeft };
  std::string_view units;
  std::string_view type;
  Alignment alignment;  // of the text within the 9 characters of a cell
};

// One tb0 file: what differs between the precipitation file and the temperature file.
struct Tb0File {
  std::string name;               // the file name as opened
  std::int32_t year;              // the year the series starts in, on 1 January
  std::string_view delta_t_line;  // the time step line
  int line_count;                 // data lines: rows 1 to line_count of the series
  Tb0Columns columns;
  std::string_view open_text;   // console text of the open message
  std::string_view close_text;  // console and info-log text of the close message
  const char* stop_message;     // ends the run when the file cannot be opened
};

// Channel number printed in the open and close messages of both tb0 files.
inline constexpr int kTb0Channel = 51;

// The header and column metadata lines of `file`, each ending in a line feed: the names,
// positions and elevations of the table's stations, and the creation date `created`.
std::string Tb0Header(const Tb0File& file, const area_tarnvale::StationTable& table,
                      const std::tm& created);

// Writes `file` with the stations of `table` and the rows of `series`, one column per
// station, with the open and close messages on the console and in the info log. Ends the
// run with a Stop when the file cannot be opened or written.
void WriteTb0(const Tb0File& file, const area_tarnvale::SeriesArray& series,
              const area_tarnvale::StationTable& table, RunContext& run);

// Writes the year's precipitation file (OutputNames) from `daily_precip`: `day_count`
// daily lines.
void WritePrecipitationFile(const area_tarnvale::StationTable& table, std::int32_t year,
                            int day_count, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_TB0_WRITER_H_
