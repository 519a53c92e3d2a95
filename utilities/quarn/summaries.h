// The yearly side outputs: the line of station precipitation totals in the precipitation
// summary, and the station location file listing where the stations with data stand.
#ifndef TARNVALE_QUARN_SUMMARIES_H_
#define TARNVALE_QUARN_SUMMARIES_H_

#include <cstdint>
#include <span>
#include <vector>

#include "area_tarnvale.h"
#include "climate_text.h"
#include "run_context.h"

namespace quarn {

// A station's total counts only for a complete year: fewer than this many accepted
// precipitation days report it as zero.
inline constexpr int kCompleteYearDays = 365;

// The total the summary reports for a station with `total` millimetres over `days`
// accepted days: the total for a complete year, else 0.0.
inline float ReportedTotal(float total, std::int32_t days) {
  return days < kCompleteYearDays ? 0.0f : total;
}

// Writes the year's line to the precipitation summary: "sum", the year, and the
// reported total of every station of `stations` (what the station pass found, in table
// order); a station without records reports 0.0.
void WritePrecipitationSummary(std::span<const StationRead> stations, std::int32_t year,
                               RunLogs& logs);

// Channel number printed in the open and close messages of the station location file.
inline constexpr int kStationFileChannel = 52;

// Writes the year's station location file (OutputNames): longitude, latitude and table
// index of every station of `table` that delivered data this year (`sta_data_flag`, per
// station in table order). Ends the run with a Stop when the file cannot be opened or
// written.
void WriteStationLocationFile(const area_tarnvale::StationTable& table,
                              const std::vector<bool>& sta_data_flag, std::int32_t year,
                              Console& console);

}  // namespace quarn

#endif  // TARNVALE_QUARN_SUMMARIES_H_
