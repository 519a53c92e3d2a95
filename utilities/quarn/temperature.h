// The temperature phase of a year: every station's daily extremes become its 4-hourly
// curve in the temperature series `outarray`, and the series becomes the temperature file.
#ifndef TARNVALE_QUARN_TEMPERATURE_H_
#define TARNVALE_QUARN_TEMPERATURE_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "area_tarnvale.h"
#include "run_context.h"

namespace quarn {

// What the year's curves hold besides markers.
struct TemperatureYear {
  std::vector<bool> morning_found;  // per station: a valid value on a morning half
  bool any_found = false;           // some station has a valid value on some half
};

// Fills `outarray` with the 4-hour temperatures of every station whose climate file was
// read this year (`file_read`, per station in table order): 6 x `day_count` steps from
// its daily extremes; every other station's first 6 x `day_count` steps hold
// missing_values::kNoRecord. Traces every value to the math log and the evening trace of
// `logs` when the run is tracing.
TemperatureYear BuildTemperatureSeries(area_tarnvale::StationTable& table,
                                       const std::vector<bool>& file_read, int day_count,
                                       RunLogs& logs);

// Ends the run with a Stop, before anything is written, when the folder of the
// temperature files "../../tempg" is missing; the stop names the file of `first_year`
// when the year is known.
void CheckTemperatureFolder(std::optional<std::int32_t> first_year);

// Writes the year's temperature file (OutputNames): 6 x `day_count` lines of `outarray`.
// Ends the run with a Stop when it cannot be opened or written.
void WriteTemperatureFile(const area_tarnvale::StationTable& table, std::int32_t year,
                          int day_count, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_TEMPERATURE_H_
