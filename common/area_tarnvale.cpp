#include "area_tarnvale.h"

#include <algorithm>
#include <utility>

namespace area_tarnvale {

StationTable::StationTable(std::vector<std::int32_t> station_numbers)
    : stanum(std::move(station_numbers)),
      sta_data_flag(stanum.size()),
      sta_exists(stanum.size()),
      gname(stanum.size()),
      xsta(stanum.size()),
      ysta(stanum.size()),
      elv(stanum.size(), 0.0f),
      fln(stanum.size()),
      sta_precip_sum(stanum.size()),
      sum_count(stanum.size()),
      outarray(kMaxSteps, count()),
      daily_max(kMaxDays, count()),
      daily_min(kMaxDays, count()) {
  ResetYear();
}

void StationTable::ResetYear() {
  std::fill(sta_data_flag.begin(), sta_data_flag.end(), false);
  std::fill(sta_exists.begin(), sta_exists.end(), false);
  std::fill(gname.begin(), gname.end(), Name(kNoName));
  std::fill(xsta.begin(), xsta.end(), kNoLongitude);
  std::fill(ysta.begin(), ysta.end(), kNoLatitude);
  std::fill(sta_precip_sum.begin(), sta_precip_sum.end(), 0.0f);
  std::fill(sum_count.begin(), sum_count.end(), 0);
}

}  // namespace area_tarnvale
