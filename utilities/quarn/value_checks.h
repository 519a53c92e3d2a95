// The checks of a year's precipitation that read the archive's flags and look across the
// stations: accumulated totals (accumulations.h) and stations that only write zeros
// (suspect_zeros.h), each named, and treated as the user chose.
#ifndef TARNVALE_QUARN_VALUE_CHECKS_H_
#define TARNVALE_QUARN_VALUE_CHECKS_H_

#include <cstdint>
#include <span>
#include <vector>

#include "accumulations.h"
#include "area_tarnvale.h"
#include "climate_text.h"
#include "run_context.h"
#include "suspect_zeros.h"

namespace quarn {

// What the user chose for the values the checks find.
struct ValueRules {
  AccumulatedChoice accumulated = AccumulatedChoice::kKeep;
  SuspectZerosChoice suspect_zeros = SuspectZerosChoice::kKeep;
};

// What the checks found in one station-year.
struct StationChecks {
  int accumulations = 0;
  int accumulation_days = 0;
  bool suspect_zeros = false;
};

// Checks the precipitation of every station of `table` whose climate file of `year` was
// read (`stations`, in table order): its accumulations, then whether it only writes
// zeros, and applies `rules` to its column of `daily_precip`; the precipitation total and
// days of a station whose values changed are worked out again from its column. What is
// kept as written goes to the problems log (one line per station-year and finding), what
// was changed to the info log. Returns the findings, per station in table order.
std::vector<StationChecks> CheckPrecipitation(std::int32_t year, const ValueRules& rules,
                                              area_tarnvale::StationTable& table,
                                              std::span<StationRead> stations, RunLogs& logs);

// Works out the precipitation total, days and days of 0.0 of `records` again from the
// first `records.days` days of `precip`, as the reading of the records does.
void RecountPrecipitation(std::span<const float> precip, RecordsRead& records);

}  // namespace quarn

#endif  // TARNVALE_QUARN_VALUE_CHECKS_H_
