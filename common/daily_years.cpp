/*
 * Reduces an inventory to one cutoff year and cuts requested years down to those a station has.
 * HorizonOf must run first: the other two functions compare a station's last daily year with the
 * reporting_from it yields. An empty reporting_from means that no station counts as still
 * reporting.
 */
#include "daily_years.h"

#include <algorithm>

namespace station_inventory {

Horizon HorizonOf(const Inventory& inventory) {
  Horizon horizon;
  horizon.made = inventory.modified_date;
  for (const Station& station : inventory.stations) {
    if (station.daily_last_year &&
        (!horizon.latest || *station.daily_last_year > *horizon.latest)) {
      horizon.latest = station.daily_last_year;
    }
  }
  if (!horizon.latest) return horizon;
  horizon.reporting_from = horizon.latest;
  if (horizon.made) {
    // Made in March 2024 gives 2023; made in April 2024 gives 2024.
    const std::int32_t year =
        horizon.made->month <= kMonthsOfLateData ? horizon.made->year - 1 : horizon.made->year;
    // Without this cap, an inventory ending in 2019 but dated 2024 would have no station still
    // reporting.
    horizon.reporting_from = std::min(year, *horizon.latest);
  }
  return horizon;
}

bool StillReporting(const Station& station, const Horizon& horizon) {
  return horizon.reporting_from && station.daily_last_year &&
         *station.daily_last_year >= *horizon.reporting_from;
}

std::optional<YearRange> DailyYearsWithin(const Station& station, YearRange range,
                                          const Horizon& horizon) {
  if (!station.daily_first_year || !station.daily_last_year) return std::nullopt;
  const std::int32_t last = StillReporting(station, horizon)
                                ? range.last
                                : std::min(range.last, *station.daily_last_year);
  const YearRange within{std::max(range.first, *station.daily_first_year), last};
  if (within.first > within.last) return std::nullopt;
  return within;
}

}  // namespace station_inventory
