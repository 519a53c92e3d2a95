// The trace of the temperature curve: the math log gets one fixed-layout line for every
// value of a half day whose inputs are valid, the evening trace one free-format line for
// every value of an evening half before the year's last day, markers included.
#ifndef TARNVALE_QUARN_CURVE_TRACE_H_
#define TARNVALE_QUARN_CURVE_TRACE_H_

#include <string>
#include <string_view>

#include "output_file.h"

namespace quarn {

// The three values of a half day: its first value (the day's minimum or maximum) and the
// two that follow it on the curve, 4 and 8 hours later; and R, the signed difference the
// curve spans.
struct HalfDay {
  float values[3];
  float range;
};

class CurveTrace {
 public:
  // Traces the curve of the station at table index `station` (zero-based) into `math`
  // and `evening`.
  CurveTrace(files::OutputFile& math, files::OutputFile& evening, int station)
      : math_(math), evening_(evening), station_(station + 1) {}

  // The labels of the three math log lines of a half day, each right-aligned in the 10
  // characters of its field.
  using Labels = std::string_view[3];
  static constexpr Labels kMorning = {"   morning", "   morning", "   morning"};
  static constexpr Labels kEvening = {"   morning", "   evening", "   evening"};
  static constexpr Labels kLastEvening = {"   morning", "  last_eve", "  last_eve"};

  // Three math log lines for the half day `half` of day `day` (zero-based) whose first
  // value is at step `first_step` (zero-based); `min` and `max` are the day's own.
  void Math(const Labels& labels, int day, int first_step, float min, float max,
            const HalfDay& half);
  // The empty math log line that closes a day.
  void EndOfDay() { math_.WriteLine(""); }
  // Three evening trace lines for the evening half `values` of a day before the last.
  void Evening(int day, int first_step, float min, float max, const float (&values)[3]);

 private:
  files::OutputFile& math_;
  files::OutputFile& evening_;
  int station_;
  std::string text_;
  std::string extremes_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_CURVE_TRACE_H_
