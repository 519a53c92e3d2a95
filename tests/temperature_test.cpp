#include "temperature.h"

#include <vector>

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Builds the curve of one station from its daily minima and maxima and returns the year
// series of its first 6 x N steps.
std::vector<float> Curve(const std::vector<float>& min, const std::vector<float>& max,
                         YearState& year) {
  area_tarnvale::StationTable table({101});
  for (std::size_t d = 0; d < min.size(); ++d) {
    table.daily_min(static_cast<int>(d), 0) = min[d];
    table.daily_max(static_cast<int>(d), 0) = max[d];
  }
  table.sta_exists[0] = true;
  year.day_count = static_cast<int>(min.size());
  RunLogs logs;  // not opened: the trace lines are dropped
  BuildTemperatureSeries(table, year, logs);
  const auto column = table.outarray.column(0);
  return std::vector<float>(column.begin(), column.begin() + 6 * min.size());
}

TEST(Temperature, SineFactorsInSinglePrecision) {
  // Seven significant digits, as the curve is documented; sin(pi/6) would be 0.5 exactly.
  EXPECT_NEAR(SineFactor(4), 0.4999996, 0.5e-7);
  EXPECT_NE(SineFactor(4), 0.5f);
  EXPECT_NEAR(SineFactor(8), 0.8660250, 0.5e-7);
}

TEST(Temperature, WorkedDayAndLastDayComeOutToTheDigit) {
  YearState year;
  const std::vector<float> curve = Curve({-5.0f, -3.0f, 2.5f}, {7.0f, 10.0f, 18.3f}, year);
  const std::vector<float> first_day(curve.begin(), curve.begin() + 6);
  EXPECT_EQ(first_day, (std::vector<float>{-5.0f, 0.9999957f, 5.3923006f, 7.0f, 2.0000038f,
                                           -1.6602507f}));
  const std::vector<float> last_day(curve.begin() + 12, curve.end());
  EXPECT_EQ(last_day, (std::vector<float>{2.5f, 10.399994f, 16.183195f, 18.3f, 10.400005f,
                                          4.616804f}));
  EXPECT_TRUE(year.data_found);
}

TEST(Temperature, MissingHalvesGetTheirMarkers) {
  YearState year;
  // Day 2's minimum is missing (exactly -99.0 counts as missing; -98.99 is valid).
  const std::vector<float> curve =
      Curve({-5.0f, -99.0f, -98.99f}, {7.0f, 10.0f, -50.0f}, year);
  EXPECT_EQ(curve[3], -99.8f) << "evening of day 1 needs day 2's minimum";
  EXPECT_EQ(curve[6], -99.9f) << "morning of day 2";
  EXPECT_EQ(curve[9], 10.0f) << "evening of day 2 uses day 3's minimum";
  EXPECT_EQ(curve[12], -98.99f) << "day 3 still starts at step 13";
  EXPECT_LT(curve[16], 10.0f) << "a next minimum above the maximum still makes the curve fall";

  YearState empty_year;
  const std::vector<float> nothing = Curve({-999.0f}, {-9999.9f}, empty_year);
  EXPECT_EQ(nothing, (std::vector<float>{-99.9f, -99.9f, -99.9f, -99.7f, -99.7f, -99.7f}));
  EXPECT_FALSE(empty_year.data_found);
}

TEST(Temperature, InvertedDayStillRisesFromItsMinimum) {
  YearState year;
  const std::vector<float> curve = Curve({5.0f}, {1.0f}, year);
  EXPECT_GT(curve[1], 5.0f);
  EXPECT_GT(curve[2], curve[1]);
}

}  // namespace
}  // namespace quarn
