#include "temperature.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "tb0_writer.h"
#include "text_format/fixed_field.h"
#include "text_format/numbers.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::AppendInteger;
using text_format::AppendNatural;
using text_format::FreeFormatLine;
using text_format::WriteFixed;
using text_format::WriteInteger;

constexpr std::size_t kMathLineLength = 70;

// A daily value is valid above -99.0; the reader's markers and NaN are not.
bool Valid(float value) { return value > -99.0f; }

// One half day: its first value (the day's minimum or maximum) and the two values that
// follow it on the curve, 4 and 8 hours later.
struct HalfDay {
  float values[3];
  float range;  // R: the difference the curve spans, signed
};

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

// Writes the math log and the evening trace of one station while its curve is built.
class CurveTrace {
 public:
  CurveTrace(RunLogs& logs, int station) : logs_(logs), station_(station + 1) {}

  // One math log line per value of a half day with valid inputs. The three lines share
  // their station, day, minimum, maximum and R, which are formatted once.
  void Math(const std::string_view (&labels)[3], int day, int first_step, float min, float max,
            const HalfDay& half) {
    constexpr std::string_view kMarks[3] = {"    4", "    8", "   12"};
    char shared[40];
    char* p = WriteInteger(shared, station_, 5);
    p = WriteInteger(p, day + 1, 5);
    const std::string_view head(shared, 10);
    p = WriteFixed(p, min, 10, 2);
    p = WriteFixed(p, max, 10, 2);
    p = WriteFixed(p, half.range, 10, 2);
    const std::string_view extremes(shared + 10, 30);
    for (int k = 0; k < 3; ++k) {
      char* const start = logs_.math.Reserve(kMathLineLength + 1);
      char* line = std::fill_n(start, 10 - labels[k].size(), ' ');
      line = std::copy(labels[k].begin(), labels[k].end(), line);
      line = std::copy(head.begin(), head.end(), line);
      line = std::copy(kMarks[k].begin(), kMarks[k].end(), line);
      line = WriteInteger(line, first_step + k + 1, 5);
      line = std::copy(extremes.begin(), extremes.end(), line);
      line = WriteFixed(line, half.values[k], 10, 2);
      *line++ = '\n';
      logs_.math.Commit(line);
    }
  }

  void EndOfDay() { logs_.math.WriteLine(""); }

  // One evening trace line per value of an evening half before the last day.
  void Evening(int day, int first_step, float min, float max, const float (&values)[3]) {
    // The day and its extremes are the same on the three lines: format them once.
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
      logs_.trace.WriteLine(text_);
    }
  }

 private:
  RunLogs& logs_;
  int station_;
  std::string text_;
  std::string extremes_;
};

constexpr std::string_view kMorningLabels[3] = {"morning", "morning", "morning"};
constexpr std::string_view kEveningLabels[3] = {"morning", "evening", "evening"};
constexpr std::string_view kLastEveningLabels[3] = {"morning", "last_eve", "last_eve"};

void BuildStationCurve(StationTable& table, int station, YearState& year, RunLogs& logs) {
  const float s4 = SineFactor(4);
  const float s8 = SineFactor(8);
  const int n = year.day_count;
  std::span<float> out = table.outarray.column(station);
  CurveTrace trace(logs, station);
  int step = 0;
  auto store = [&](const float (&values)[3]) {
    std::copy(std::begin(values), std::end(values), out.begin() + step);
    step += 3;
  };
  for (int day = 0; day < n; ++day) {
    const float min = table.daily_min(day, station);
    const float max = table.daily_max(day, station);

    if (Valid(min) && Valid(max)) {
      const HalfDay morning = Rising(min, max, s4, s8);
      trace.Math(kMorningLabels, day, step, min, max, morning);
      if (morning.values[1] > -99.0f || morning.values[2] > -99.0f) {
        year.data_found = true;
        table.sta_data_flag[station] = true;
      }
      store(morning.values);
    } else {
      store({kMorningMissing, kMorningMissing, kMorningMissing});
    }

    if (day + 1 < n) {
      const float next_min = table.daily_min(day + 1, station);
      HalfDay evening{{kEveningMissing, kEveningMissing, kEveningMissing}, 0.0f};
      if (Valid(next_min) && Valid(max)) {
        evening = Falling(max, next_min, s4, s8);
        trace.Math(kEveningLabels, day, step, min, max, evening);
        if (evening.values[1] > -99.0f || evening.values[2] > -99.0f) year.data_found = true;
      }
      trace.Evening(day, step, min, max, evening.values);
      store(evening.values);
      trace.EndOfDay();
    } else {
      // The last day has no next minimum: the day's own minimum takes its place.
      trace.EndOfDay();
      if (Valid(min) && Valid(max)) {
        const HalfDay evening = Falling(max, min, s4, s8);
        trace.Math(kLastEveningLabels, day, step, min, max, evening);
        if (evening.values[1] > -99.0f || evening.values[2] > -99.0f) year.data_found = true;
        store(evening.values);
      } else {
        store({kLastEveningMissing, kLastEveningMissing, kLastEveningMissing});
      }
    }
  }
}

}  // namespace

float SineFactor(int hours) {
  const float angle = (3.14159f * static_cast<float>(hours)) / 24.0f;
  return std::sin(angle);
}

void BuildTemperatureSeries(StationTable& table, YearState& year, RunLogs& logs) {
  // The steps after 6 x N are never written out, so the reset covers the steps the
  // temperature file holds.
  const int steps = area_tarnvale::kStepsPerDay * year.day_count;
  for (int i = 0; i < table.count(); ++i) {
    std::span<float> column = table.outarray.column(i);
    std::fill_n(column.begin(), steps, area_tarnvale::kNoRecord);
  }
  for (int i = 0; i < table.count(); ++i) {
    if (table.sta_exists[i]) BuildStationCurve(table, i, year, logs);
  }
}

void RunTemperaturePhase(StationTable& table, const HeaderConstants& constants, YearState& year,
                         Console& console, RunLogs& logs) {
  BuildTemperatureSeries(table, year, logs);
  if (!year.data_found) {
    console.Line(FreeFormatLine() << "No data found for year " << year.year);
    return;
  }
  std::fill(table.columnunits.begin(), table.columnunits.end(), area_tarnvale::ColumnText("dC"));
  std::fill(table.columntype.begin(), table.columntype.end(), area_tarnvale::ColumnText("float"));

  std::string year_text;
  AppendInteger(year_text, year.year, 4);
  console.Line(FreeFormatLine() << "../../tempg/" << year.year << "0101_tag.tb0");
  const std::string name = "../../tempg/" + year_text + "0101_tag.tb0";
  console.Line(FreeFormatLine() << name);
  WriteTb0({name, ":DeltaT               4", area_tarnvale::kStepsPerDay * year.day_count,
            "Opened unit=", "Closed unit ", "in write_r2c @ 83"},
           table, constants, year, console, logs);
}

}  // namespace quarn
