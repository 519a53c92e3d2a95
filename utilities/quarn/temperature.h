// Temperature disaggregation: turns each station's daily maximum and minimum into six
// values per day, one every 4 hours from midnight, on a pair of quarter-sines (rising from
// the day's minimum at midnight to its maximum at noon, falling toward the next day's
// minimum), traces every value to the math log, and writes the temperature file.
#ifndef TARNVALE_QUARN_TEMPERATURE_H_
#define TARNVALE_QUARN_TEMPERATURE_H_

#include "area_tarnvale.h"
#include "run_context.h"

namespace quarn {

// Marker values of the temperature series for a half day without valid inputs.
inline constexpr float kMorningMissing = -99.9f;
inline constexpr float kEveningMissing = -99.8f;
inline constexpr float kLastEveningMissing = -99.7f;

// The curve's factors sin(3.14159 x h / 24) for h = 4 and 8 hours, in single precision.
float SineFactor(int hours);

// Fills the year series with the 4-hour temperatures of every station that has a climate
// file this year (6 x N steps); every other step holds kNoRecord. Sets the year's
// data-found flag and the stations' data flags for valid computed values.
void BuildTemperatureSeries(area_tarnvale::StationTable& table, YearState& year,
                            RunLogs& logs);

// Builds the temperature series; then, if the year has data, writes the temperature file
// "../../tempg/YYYY0101_tag.tb0", else says on the console that the year has no data.
void RunTemperaturePhase(area_tarnvale::StationTable& table, const HeaderConstants& constants,
                         YearState& year, Console& console, RunLogs& logs);

}  // namespace quarn

#endif  // TARNVALE_QUARN_TEMPERATURE_H_
