// The yearly side outputs: the line of station precipitation totals in the precipitation
// summary, and the station location file listing where the stations with data stand.
#ifndef TARNVALE_QUARN_SUMMARIES_H_
#define TARNVALE_QUARN_SUMMARIES_H_

#include "area_tarnvale.h"
#include "run_context.h"

namespace quarn {

// A station's total counts only for a complete year: fewer than this many accepted
// precipitation days set it to zero.
inline constexpr int kCompleteYearDays = 365;

// Applies the completeness rule to every station's total and writes the year's line
// "sum", the year, and the totals in station order to the precipitation summary.
void WritePrecipitationSummary(area_tarnvale::StationTable& table, const YearState& year,
                               RunLogs& logs);

// Writes "YYYY_met_stations.xyz": longitude, latitude and table index of every station
// flagged as having delivered data this year. Ends the run with a Stop when the file
// cannot be opened or written.
void WriteStationLocationFile(const area_tarnvale::StationTable& table, const YearState& year,
                              Console& console);

}  // namespace quarn

#endif  // TARNVALE_QUARN_SUMMARIES_H_
