// Accumulated precipitation: which days make an accumulation, and how a total is spread
// over its days so that the parts add up to the total as written.
#include "accumulations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missing_values.h"

namespace quarn {
namespace {

// Flagged days from a text of precipitation flags, one character a day ('.' no flag),
// with the decimals `decimals` on every flagged day.
std::vector<FlaggedDay> Flags(const std::string& flags, int decimals = 1) {
  std::vector<FlaggedDay> days;
  for (std::size_t d = 0; d < flags.size(); ++d) {
    // Days without a flag leave no entry, so a gap shows only as a jump in the day index: "CC.A"
    // gives days 0, 1 and 3.
    if (flags[d] == '.') continue;
    DayFlags day;
    day.precip = flags[d];
    day.precip_decimals = static_cast<std::uint8_t>(decimals);
    days.push_back({static_cast<int>(d), day});
  }
  return days;
}

std::vector<std::pair<int, int>> Found(const std::string& flags) {
  std::vector<std::pair<int, int>> found;
  for (const Accumulation& a : FindAccumulations(Flags(flags))) {
    found.emplace_back(a.first_day, a.last_day);
  }
  return found;
}

TEST(Accumulations, ADayFlaggedAOrFAndTheCOrLDaysRightBeforeIt) {
  using Days = std::vector<std::pair<int, int>>;
  EXPECT_EQ(Found("..CCA.."), (Days{{2, 4}}));
  EXPECT_EQ(Found("A.LF"), (Days{{0, 0}, {2, 3}}));
  EXPECT_EQ(Found("CLCF"), (Days{{0, 3}}));
  EXPECT_EQ(Found("CC.A"), (Days{{3, 3}})) << "a day without a flag ends the run";
  EXPECT_EQ(Found("CCTA"), (Days{{3, 3}})) << "so does a day of another flag";
  EXPECT_EQ(Found("CC..ETM"), Days{}) << "C days without a total are no accumulation";
  // The first A closes the run that the C began, so the second A stands alone as a total for one
  // day.
  EXPECT_EQ(Found("CAA"), (Days{{0, 1}, {2, 2}}));
}

TEST(Accumulations, SpreadPartsAddUpToTheTotalAsWritten) {
  // The total is split in units of its last decimal, and what does not divide evenly goes one unit
  // each to the last days: 5.0 is 50 tenths, 16 a day with 2 over, hence 1.6, 1.7, 1.7. An amount
  // written on a C day counts towards the total, and a total that is an empty field makes the
  // whole run unreadable.
  const struct {
    std::string flags;
    std::vector<float> written;
    int decimals;
    std::vector<float> spread;
  } cases[] = {
      {"CCA", {0.0f, 0.0f, 5.0f}, 1, {1.6f, 1.7f, 1.7f}},
      {"CCA", {0.0f, 0.0f, 0.1f}, 1, {0.0f, 0.0f, 0.1f}},
      {"LF", {0.0f, 1.0f}, 1, {0.5f, 0.5f}},
      {"CCCA", {0.2f, 0.0f, 0.0f, 10.0f}, 1, {2.5f, 2.5f, 2.6f, 2.6f}},  // 10.2 in all
      {"CCA", {0.0f, 0.0f, 1.0f}, 2, {0.33f, 0.33f, 0.34f}},
      {"CA", {0.0f, 7.0f}, 0, {3.0f, 4.0f}},
      {"A", {2.3f}, 1, {2.3f}},
      {"CCA",
       {0.0f, 0.0f, missing_values::kEmptyField},
       1,
       {missing_values::kUnreadable, missing_values::kUnreadable, missing_values::kUnreadable}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    std::vector<float> precip = c.written;
    const std::vector<FlaggedDay> flagged = Flags(c.flags, c.decimals);
    EXPECT_TRUE(ApplyAccumulations(FindAccumulations(flagged), flagged, AccumulatedChoice::kSpread,
                                   precip));
    // Compared without a tolerance, so the parts must come out as exactly the floats of their
    // decimals.
    EXPECT_EQ(precip, c.spread);
  }
}

TEST(Accumulations, MissingMarksEveryDayAndKeepChangesNothing) {
  // The accumulations are days 1 to 2 and day 4. Days 0 and 3 have no flag and must keep 1.0 and
  // 2.0 under either choice.
  const std::vector<FlaggedDay> flagged = Flags(".CA.A");
  const std::vector<float> written = {1.0f, 0.0f, 4.0f, 2.0f, 3.0f};
  std::vector<float> precip = written;
  EXPECT_FALSE(
      ApplyAccumulations(FindAccumulations(flagged), flagged, AccumulatedChoice::kKeep, precip));
  EXPECT_EQ(precip, written);
  EXPECT_TRUE(
      ApplyAccumulations(FindAccumulations(flagged), flagged, AccumulatedChoice::kMissing, precip));
  const float m = missing_values::kUnreadable;
  EXPECT_EQ(precip, (std::vector<float>{1.0f, m, m, 2.0f, m}));
  // The amounts come from `written`, because by now `precip` holds only the marker on these days.
  EXPECT_EQ(DescribeAccumulations(FindAccumulations(flagged), flagged, written, 2016),
            "2016-01-02..2016-01-03 4.0 mm, 2016-01-05 3.0 mm");
  // With two decimals in the flags the amount is printed as 0.25, where one decimal gave 4.0
  // above.
  const std::vector<FlaggedDay> hundredths = Flags("CA", 2);
  EXPECT_EQ(DescribeAccumulations(FindAccumulations(hundredths), hundredths,
                                  std::vector<float>{0.0f, 0.25f}, 2016),
            "2016-01-01..2016-01-02 0.25 mm");
}

}  // namespace
}  // namespace quarn
