#include <gtest/gtest.h>

#include <vector>

#include "temperature_curve.h"

namespace quarn {
namespace {

// The curve of one station from its daily minima and maxima: 6 x N steps.
std::vector<float> Curve(const std::vector<float>& min, const std::vector<float>& max,
                         CurveFound& found) {
  std::vector<float> steps(6 * min.size());
  found = BuildStationCurve(min, max, static_cast<int>(min.size()), steps, nullptr);
  return steps;
}

TEST(Temperature, SineFactorsInSinglePrecision) {
  // Seven significant digits, as the curve is documented; sin(pi/6) would be 0.5 exactly.
  EXPECT_NEAR(SineFactor(4), 0.4999996, 0.5e-7);
  EXPECT_NE(SineFactor(4), 0.5f);
  EXPECT_NEAR(SineFactor(8), 0.8660250, 0.5e-7);
}

TEST(Temperature, WorkedDayAndLastDayComeOutToTheDigit) {
  CurveFound found;
  const std::vector<float> curve = Curve({-5.0f, -3.0f, 2.5f}, {7.0f, 10.0f, 18.3f}, found);
  const std::vector<float> first_day(curve.begin(), curve.begin() + 6);
  EXPECT_EQ(first_day,
            (std::vector<float>{-5.0f, 0.9999957f, 5.3923006f, 7.0f, 2.0000038f, -1.6602507f}));
  const std::vector<float> last_day(curve.begin() + 12, curve.end());
  EXPECT_EQ(last_day,
            (std::vector<float>{2.5f, 10.399994f, 16.183195f, 18.3f, 10.400005f, 4.616804f}));
  EXPECT_TRUE(found.morning);
  EXPECT_TRUE(found.any);
}

TEST(Temperature, MissingHalvesGetTheirMarkers) {
  CurveFound found;
  // Day 2's minimum is missing (exactly -99.0 counts as missing; -98.99 is valid).
  const std::vector<float> curve = Curve({-5.0f, -99.0f, -98.99f}, {7.0f, 10.0f, -50.0f}, found);
  EXPECT_EQ(curve[3], -99.8f) << "evening of day 1 needs day 2's minimum";
  EXPECT_EQ(curve[6], -99.9f) << "morning of day 2";
  EXPECT_EQ(curve[9], 10.0f) << "evening of day 2 uses day 3's minimum";
  EXPECT_EQ(curve[12], -98.99f) << "day 3 still starts at step 13";
  EXPECT_LT(curve[16], 10.0f) << "a next minimum above the maximum still makes the curve fall";

  CurveFound none;
  const std::vector<float> nothing = Curve({-999.0f}, {-9999.9f}, none);
  EXPECT_EQ(nothing, (std::vector<float>{-99.9f, -99.9f, -99.9f, -99.7f, -99.7f, -99.7f}));
  EXPECT_FALSE(none.morning || none.any);

  // An evening whose inputs are valid while the morning's are not: the curve has values,
  // but none on a morning half.
  CurveFound evening_only;
  const std::vector<float> late = Curve({-99.0f, 2.0f}, {10.0f, -99.0f}, evening_only);
  EXPECT_EQ(late[3], 10.0f);
  EXPECT_FALSE(evening_only.morning);
  EXPECT_TRUE(evening_only.any);
}

TEST(Temperature, InvertedDayStillRisesFromItsMinimum) {
  CurveFound found;
  const std::vector<float> curve = Curve({5.0f}, {1.0f}, found);
  EXPECT_GT(curve[1], 5.0f);
  EXPECT_GT(curve[2], curve[1]);
}

}  // namespace
}  // namespace quarn
