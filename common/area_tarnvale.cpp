#include "area_tarnvale.h"

#include <utility>

namespace area_tarnvale {

StationTable::StationTable(std::vector<std::int32_t> station_numbers)
    : stanum(std::move(station_numbers)),
      sta_data_flag(stanum.size(), false),
      sta_exists(stanum.size(), false),
      gname(stanum.size(), Name("  no_data")),
      xsta(stanum.size(), 0.0f),
      ysta(stanum.size(), -89.9f),
      elv(stanum.size(), 0.0f),
      fln(stanum.size()),
      sta_precip_sum(stanum.size(), 0.0f),
      sum_count(stanum.size(), 0),
      columnunits(stanum.size(), ColumnText("        mm")),
      columntype(stanum.size(), ColumnText("     float")),
      outarray(kMaxSteps, count()),
      daily_max(kMaxDays, count()),
      daily_min(kMaxDays, count()) {}

}  // namespace area_tarnvale
