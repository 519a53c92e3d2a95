// The tb0 writer: one EnSim "tb0" ASCII time-series file per call, with its fixed header,
// one column metadata cell per station and one data line per time step, each holding one
// value of the year series per station in station-table order.
#ifndef TARNVALE_QUARN_TB0_WRITER_H_
#define TARNVALE_QUARN_TB0_WRITER_H_

#include <ctime>
#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "run_context.h"

namespace quarn {

// What differs between the precipitation file and the temperature file.
struct Tb0Layout {
  std::string name;                // the file name as opened
  std::string_view delta_t_line;   // the time step line
  int line_count;                  // data lines: steps 1 to line_count of the year series
  std::string_view open_text;      // console text of the open message
  std::string_view close_text;     // console and info-log text of the close message
  const char* stop_message;        // ends the run when the file cannot be opened
};

// The header and column metadata lines of a tb0 file, each ending in a line feed, with
// the creation date `created` (local clock time).
std::string Tb0Header(const Tb0Layout& layout, const area_tarnvale::StationTable& table,
                      const HeaderConstants& constants, const YearState& year,
                      const std::tm& created);

// Writes the tb0 file `layout` from the station table and the year series, with the open
// and close messages on the console and in the info log. Ends the run with a Stop when
// the file cannot be opened or written.
void WriteTb0(const Tb0Layout& layout, const area_tarnvale::StationTable& table,
              const HeaderConstants& constants, const YearState& year, Console& console,
              RunLogs& logs);

// Writes the year's precipitation file "../YYYY0101_rag.tb0": N daily lines.
void WritePrecipitationFile(const area_tarnvale::StationTable& table,
                            const HeaderConstants& constants, const YearState& year,
                            Console& console, RunLogs& logs);

}  // namespace quarn

#endif  // TARNVALE_QUARN_TB0_WRITER_H_
