/*
 * Turns a station's daily minima and maxima into six 4-hour temperatures per day. Each day is two
 * halves of three steps: a sine rise from the day's minimum towards its maximum, then a fall
 * towards the next day's minimum. A half that lacks one of its two extremes is filled with a
 * marker, so every day still takes six steps.
 */
#include "temperature_curve.h"

#include <algorithm>
#include <cmath>

#include "area_tarnvale.h"
#include "missing_values.h"

namespace quarn {
namespace {

using area_tarnvale::IsValue;
using missing_values::kEveningMissing;
using missing_values::kLastEveningMissing;
using missing_values::kMorningMissing;

// With 2 rising to 12 the values are 2, 7 and about 10.7; the maximum itself comes as the first
// value of the evening half. The range keeps its sign, and the curve uses only its size.
HalfDay Rising(float from, float to, float s4, float s8) {
  const float range = from - to;
  const float spread = std::fabs(range);
  const float p4 = spread * s4;
  const float p8 = spread * s8;
  return {{from, from + p4, from + p8}, range};
}

HalfDay Falling(float from, float to, float s4, float s8) {
  const float range = to - from;
  const float spread = std::fabs(range);
  const float p4 = spread * s4;
  const float p8 = spread * s8;
  return {{from, from - p4, from - p8}, range};
}

// True when a value on the curve after the half day's first one is a measurement.
bool CurveHasValue(const HalfDay& half) {
  return IsValue(half.values[1]) || IsValue(half.values[2]);
}

}  // namespace

// Gives 0.5 for 4 hours and about 0.866 for 8; the full 1 would fall at 12 hours, where the next
// half day begins.
float SineFactor(int hours) {
  const float angle = (3.14159f * static_cast<float>(hours)) / 24.0f;
  return std::sin(angle);
}

// `steps` needs room for 6 x `day_count` values and both daily spans need `day_count` entries, as
// nothing here checks them. `trace` may be null.
CurveFound BuildStationCurve(std::span<const float> daily_min, std::span<const float> daily_max,
                             int day_count, std::span<float> steps, CurveTrace* trace) {
  const float s4 = SineFactor(4);
  const float s8 = SineFactor(8);
  CurveFound found;
  std::size_t step = 0;
  // Each half day must call this exactly once, whether measured or missing; that keeps day d
  // starting at step 6 x d, such as 12 for day 2.
  const auto store = [&](const float(&values)[3]) {
    std::copy(std::begin(values), std::end(values),
              steps.begin() + static_cast<std::ptrdiff_t>(step));
    step += 3;
  };
  for (int day = 0; day < day_count; ++day) {
    const auto d = static_cast<std::size_t>(day);
    const float min = daily_min[d];
    const float max = daily_max[d];
    const int first_step = static_cast<int>(step);

    if (IsValue(min) && IsValue(max)) {
      const HalfDay morning = Rising(min, max, s4, s8);
      if (trace) trace->Math(CurveTrace::kMorning, day, first_step, min, max, morning);
      // Only a morning half sets `morning`; the evening halves below set just `any`.
      if (CurveHasValue(morning)) found.morning = found.any = true;
      store(morning.values);
    } else {
      store({kMorningMissing, kMorningMissing, kMorningMissing});
    }

    if (day + 1 < day_count) {
      const float next_min = daily_min[d + 1];
      // Starts as markers so that a missing evening is traced and stored like a measured one. The
      // day's own minimum is not needed: a day without it can still have an evening.
      HalfDay evening{{kEveningMissing, kEveningMissing, kEveningMissing}, 0.0f};
      if (IsValue(next_min) && IsValue(max)) {
        evening = Falling(max, next_min, s4, s8);
        if (trace) trace->Math(CurveTrace::kEvening, day, first_step + 3, min, max, evening);
        if (CurveHasValue(evening)) found.any = true;
      }
      if (trace) {
        trace->Evening(day, first_step + 3, min, max, evening.values);
        trace->EndOfDay();
      }
      store(evening.values);
    } else {
      // The last day has no next minimum: the day's own minimum takes its place.
      if (trace) trace->EndOfDay();
      if (IsValue(min) && IsValue(max)) {
        const HalfDay evening = Falling(max, min, s4, s8);
        if (trace) trace->Math(CurveTrace::kLastEvening, day, first_step + 3, min, max, evening);
        if (CurveHasValue(evening)) found.any = true;
        store(evening.values);
      } else {
        store({kLastEveningMissing, kLastEveningMissing, kLastEveningMissing});
      }
    }
  }
  return found;
}

}  // namespace quarn
