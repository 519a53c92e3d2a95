// The quality table of a year, YYYY_quality.csv beside the station location file: one
// line per station of the list with what its climate file gave (days, values, the flags
// of each quantity), what the checks found and what was done with it, and the thread the
// station belongs to with what it gave the thread's column. A CSV file with one header
// line, UTF-8, for spreadsheets and pandas.
#ifndef TARNVALE_QUARN_QUALITY_TABLE_H_
#define TARNVALE_QUARN_QUALITY_TABLE_H_

#include <cstdint>
#include <span>
#include <string>

#include "area_tarnvale.h"
#include "climate_text.h"
#include "station_inventory.h"
#include "thread_columns.h"
#include "value_checks.h"

namespace quarn {

// "YYYY_quality.csv".
std::string QualityTableName(std::int32_t year);

// The header line of the table, without its line end.
std::string QualityTableHeader();

// What the year's quality table is made from: the stations of the list (`table`, what
// their files gave, the checks' findings, in table order) and, in a run with threads,
// the columns and what each station gave its column.
struct QualityYear {
  std::int32_t year;
  const area_tarnvale::StationTable& table;
  std::span<const StationRead> stations;
  std::span<const StationChecks> checks;
  const ValueRules& rules;
  const station_inventory::Inventory* inventory;  // none without an inventory
  const ThreadColumns* threads;                   // none without threads
  std::span<const MemberYear> members;            // per station, in a run with threads
};

// Writes the year's quality table under a temporary name that takes the real one when
// the file is complete. Ends the run with a Stop when it cannot be written.
void WriteQualityTable(const QualityYear& year);

}  // namespace quarn

#endif  // TARNVALE_QUARN_QUALITY_TABLE_H_
