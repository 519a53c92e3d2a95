// The daily temperature curve: six values per day, one every 4 hours from midnight, on a
// pair of quarter-sines that rise from the day's minimum at midnight to its maximum at
// noon and fall from there toward the next day's minimum. Everything is single
// precision, step by step, so the values come out the same to the last digit everywhere.
#ifndef TARNVALE_QUARN_TEMPERATURE_CURVE_H_
#define TARNVALE_QUARN_TEMPERATURE_CURVE_H_

#include <span>

#include "curve_trace.h"

namespace quarn {

// The curve's factors sin(3.14159 x h / 24) for h = 4 and 8 hours, in single precision.
float SineFactor(int hours);

// What a station's curve holds besides markers.
struct CurveFound {
  bool morning = false;  // a valid value 4 or 8 hours after a day's minimum
  bool any = false;      // a valid value 4 or 8 hours after a day's minimum or maximum
};

// Builds the curve of one station for `day_count` days from its daily minima and maxima
// (both at least `day_count` long; a value at or below -99.0 is missing) into the first
// 6 x `day_count` entries of `steps`: day d at steps 6d to 6d+5. A half day without valid
// inputs gets its marker (missing_values::kMorningMissing, kEveningMissing,
// kLastEveningMissing). Every value is traced to `trace` when one is given.
CurveFound BuildStationCurve(std::span<const float> daily_min, std::span<const float> daily_max,
                             int day_count, std::span<float> steps, CurveTrace* trace);

}  // namespace quarn

#endif  // TARNVALE_QUARN_TEMPERATURE_CURVE_H_
