#include "curve_trace.h"

#include <cstdint>
#include <cstring>

#include "text_format/fixed_field.h"
#include "text_format/numbers.h"

namespace quarn {
namespace {

using text_format::AppendNatural;
using text_format::WriteFixed;
using text_format::WriteInteger;

constexpr std::size_t kMathLineLength = 70;
constexpr std::size_t kLabelWidth = 10;

constexpr bool FillTheirField(const CurveTrace::Labels& labels) {
  for (std::string_view label : labels) {
    if (label.size() != kLabelWidth) return false;
  }
  return true;
}
static_assert(FillTheirField(CurveTrace::kMorning) && FillTheirField(CurveTrace::kEvening) &&
              FillTheirField(CurveTrace::kLastEvening));

}  // namespace

void CurveTrace::Math(const Labels& labels, int day, int first_step, float min, float max,
                      const HalfDay& half) {
  // The fields of a line: label, station, day, mark, step, minimum, maximum, R, value.
  constexpr std::string_view kMarks[3] = {"    4", "    8", "   12"};
  // The station, day, minimum, maximum and R are the same on the three lines: the line is
  // formatted once, and its label, mark, step and value anew for each.
  char line[kMathLineLength + 1];
  WriteInteger(line + 10, station_, 5);
  WriteInteger(line + 15, day + 1, 5);
  WriteFixed(line + 30, min, 10, 2);
  WriteFixed(line + 40, max, 10, 2);
  WriteFixed(line + 50, half.range, 10, 2);
  line[kMathLineLength] = '\n';
  for (int k = 0; k < 3; ++k) {
    std::memcpy(line, labels[k].data(), kLabelWidth);
    std::memcpy(line + 20, kMarks[k].data(), 5);
    WriteInteger(line + 25, first_step + k + 1, 5);
    WriteFixed(line + 60, half.values[k], 10, 2);
    char* const out = math_.Reserve(sizeof line);
    std::memcpy(out, line, sizeof line);
    math_.Commit(out + sizeof line);
  }
}

void CurveTrace::Evening(int day, int first_step, float min, float max, const float (&values)[3]) {
  // The day's extremes are the same on the three lines: format them once.
  extremes_.assign(1, ' ');
  AppendNatural(extremes_, min);
  extremes_ += ' ';
  AppendNatural(extremes_, max);
  for (int k = 0; k < 3; ++k) {
    text_.assign(1, ' ');
    AppendNatural(text_, std::int64_t{day + 1});
    text_ += ' ';
    AppendNatural(text_, std::int64_t{first_step + k + 1});
    text_ += ' ';
    AppendNatural(text_, values[k]);
    text_ += extremes_;
    evening_.WriteLine(text_);
  }
}

}  // namespace quarn
