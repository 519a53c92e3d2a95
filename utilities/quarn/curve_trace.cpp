/*
 * Formats the lines that trace the temperature curve, three per half day, into the two output
 * files given to the object. The math lines are laid out in fixed columns directly in space
 * reserved from the file, the evening lines as free text in member strings that keep their storage
 * between calls. Days and steps come in zero-based and are written counted from one.
 */
#include "curve_trace.h"

#include <algorithm>
#include <cstdint>

#include "text_format/fixed_field.h"
#include "text_format/numbers.h"

namespace quarn {
namespace {

using text_format::AppendNatural;
using text_format::WriteFixed;
using text_format::WriteInteger;

// Label 10, station and day 10, mark 5, step 5, extremes 30, value 10; the line end needs one
// more.
constexpr std::size_t kMathLineLength = 70;

}  // namespace

void CurveTrace::Math(const Labels& labels, int day, int first_step, float min, float max,
                      const HalfDay& half) {
  constexpr std::string_view kMarks[3] = {"    4", "    8", "   12"};
  // The station, day, minimum, maximum and R are the same on the three lines: format
  // them once.
  char shared[40];
  char* p = WriteInteger(shared, station_, 5);
  p = WriteInteger(p, day + 1, 5);
  const std::string_view head(shared, 10);
  p = WriteFixed(p, min, 10, 2);
  p = WriteFixed(p, max, 10, 2);
  WriteFixed(p, half.range, 10, 2);
  const std::string_view extremes(shared + 10, 30);
  for (int k = 0; k < 3; ++k) {
    char* const start = math_.Reserve(kMathLineLength + 1);
    // Right-aligns the label: "morning" gets 3 blanks. A label must not exceed 10 characters, or
    // the unsigned difference wraps around.
    char* line = std::fill_n(start, 10 - labels[k].size(), ' ');
    line = std::copy(labels[k].begin(), labels[k].end(), line);
    line = std::copy(head.begin(), head.end(), line);
    line = std::copy(kMarks[k].begin(), kMarks[k].end(), line);
    line = WriteInteger(line, first_step + k + 1, 5);
    line = std::copy(extremes.begin(), extremes.end(), line);
    line = WriteFixed(line, half.values[k], 10, 2);
    *line++ = '\n';
    math_.Commit(line);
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
