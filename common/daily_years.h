// The years in which a station of the station inventory has daily data. The inventory is
// a snapshot: a station still reporting when it was made has data after its "DLY Last
// Year" too. met-sta-list selects stations by these years and met-fetch requests no
// other year, so both read them by this one rule.
#ifndef TARNVALE_DAILY_YEARS_H_
#define TARNVALE_DAILY_YEARS_H_

#include <cstdint>
#include <optional>

#include "station_inventory.h"

namespace station_inventory {

// A range of years, both ends included.
struct YearRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// The months at the start of a year in which a snapshot has not yet received the year's
// daily data from every station still reporting (January to March).
inline constexpr std::int32_t kMonthsOfLateData = 3;

// What an inventory tells about its stations still reporting.
struct Horizon {
  std::optional<SnapshotDate> made;            // the snapshot's "Modified Date"
  std::optional<std::int32_t> latest;          // the latest "DLY Last Year" of any station
  std::optional<std::int32_t> reporting_from;  // a station whose daily data reach this year
                                               // is still reporting; nullopt: none is
};

// The horizon of `inventory`. A station is still reporting when its daily data reach the
// year of the snapshot's Modified Date, or the year before for a snapshot made in the
// first kMonthsOfLateData months; never a year after the latest "DLY Last Year" of the
// inventory (an inventory of made-up or old data). Without a Modified Date: when they
// reach the latest "DLY Last Year". No station has a "DLY Last Year": none reports.
Horizon HorizonOf(const Inventory& inventory);

// Whether the daily data of `station` reach the year of `horizon` from which a station
// is still reporting: it is taken to report in every later year too.
bool StillReporting(const Station& station, const Horizon& horizon);

// The years of `range` in which `station` has daily data by the inventory: from its
// "DLY First Year" to its "DLY Last Year", or on without end when it is StillReporting.
// nullopt when there are none or the station has no daily years.
std::optional<YearRange> DailyYearsWithin(const Station& station, YearRange range,
                                          const Horizon& horizon);

}  // namespace station_inventory

#endif  // TARNVALE_DAILY_YEARS_H_
