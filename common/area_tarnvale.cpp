/*
 * Builds the station table, taking its start-of-year values from ResetYear so that they are
 * defined in one place.
 */
#include "area_tarnvale.h"

#include <algorithm>
#include <utility>

namespace area_tarnvale {

// Members are initialised in declaration order, so stanum, declared first, already holds the list
// when size() and count() read it.
StationTable::StationTable(std::vector<std::int32_t> station_numbers)
    : stanum(std::move(station_numbers)),
      gname(stanum.size()),
      xsta(stanum.size()),
      ysta(stanum.size()),
      elv(stanum.size(), 0.0f),
      daily_max(kMaxDays, count()),
      daily_min(kMaxDays, count()),
      daily_precip(kMaxDays, count()),
      outarray(kMaxSteps, count()) {
  ResetYear();
}

void StationTable::ResetYear() {
  std::fill(gname.begin(), gname.end(), Name(kNoName));
  std::fill(xsta.begin(), xsta.end(), kNoLongitude);
  std::fill(ysta.begin(), ysta.end(), kNoLatitude);
}

}  // namespace area_tarnvale
