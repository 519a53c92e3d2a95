// The values of r2c frames as the library writes them: AppendThreeDecimals against the texts
// printf's
// "%.3f" writes (with "0.000" for a value that rounds to zero), and rows written the
// fastest way the processor allows against the same values written one by one, on ties
// at the third decimal, the limits of the table's way, huge and tiny values and many
// values spread over every magnitude.
#include "EF_Module/three_decimals.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using EF_Module::AppendThreeDecimals;
using EF_Module::AppendThreeDecimalsRow;
using EF_Module::kMaxThreeDecimalsChars;
using EF_Module::RowWay;
using EF_Module::ThreeDecimalsValue;
using EF_Module::ThreeDecimalsValues;

std::string Written(double value) {
  std::string text(kMaxThreeDecimalsChars, '\0');
  text.resize(static_cast<std::size_t>(AppendThreeDecimals(text.data(), value) - text.data()));
  return text;
}

std::string Row(const std::vector<double>& values, RowWay way) {
  std::string text((kMaxThreeDecimalsChars + 1) * values.size(), '\0');
  text.resize(
      static_cast<std::size_t>(AppendThreeDecimalsRow(text.data(), values, way) - text.data()));
  return text;
}

// The exact decimal expansion rounded to three decimals, ties to even.
std::string Reference(double value) {
  char text[kMaxThreeDecimalsChars];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  const std::string reference(text, written.ptr);
  return reference == "-0.000" ? "0.000" : reference;
}

struct Case {
  double value;
  const char* text;
};

const Case kCases[] = {
    {0.0, "0.000"},
    {-0.0, "0.000"},
    {1e-300, "0.000"},
    {-5e-324, "0.000"},
    {-0.0004, "0.000"},
    {0.0004999, "0.000"},
    {0.0005, "0.001"},  // just above the tie as a double
    {-0.0005, "-0.001"},
    {-0.5, "-0.500"},
    {0.0625, "0.062"},  // exact ties go to the even digit
    {2.0625, "2.062"},
    {-2.0625, "-2.062"},
    {2.0635, "2.063"},
    {1.0005, "1.000"},  // just below the tie as a double
    {12.3455, "12.345"},
    {-12.3455, "-12.345"},
    {-99.9, "-99.900"},
    {-999.0, "-999.000"},
    {999.999499999, "999.999"},
    {999.9995, "1000.000"},
    {-999.9995, "-1000.000"},
    {999.9997, "1000.000"},
    {-999.9999, "-1000.000"},
    {1000.0, "1000.000"},
    {-9999.9, "-9999.900"},
    {123456.7895, "123456.789"},
    {999999.4999, "999999.500"},
    {4398046511.1035, "4398046511.104"},
    {1e15, "1000000000000000.000"},
    {-1.5e20, "-150000000000000000000.000"},
};

TEST(ThreeDecimals, WritesWhatPrintfWritesWithoutMinusZero) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Written(c.value), c.text) << c.value;
    EXPECT_EQ(Reference(c.value), c.text) << c.value;
  }
  EXPECT_EQ(Written(1.7976931348623157e308).size(), 313u);
}

// Values over every magnitude, many of them near a tie at the third decimal, the
// constants of the table's way among them; in runs of one kind, so that the processor's
// groups of values near no tie come up as often as those with one.
std::vector<double> SpreadValues() {
  std::vector<double> values;
  for (const Case& c : kCases) values.push_back(c.value);
  std::uint64_t state = 20160101;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
  };
  for (int i = 0; i < 200000; ++i) {
    const double sign = next() < 0.5 ? -1.0 : 1.0;
    const double magnitude = std::pow(10.0, 8.0 * next() - 4.0);  // 1e-4 to 1e4
    switch (i / 1000 % 4) {
      case 0:
        values.push_back(sign * magnitude);
        break;
      case 1:  // near a tie: n + 1/2 thousandths, moved by a few units in the last place
        values.push_back(sign * (std::floor(magnitude * 1000.0) + 0.5) / 1000.0 *
                         (1.0 + (next() - 0.5) * 1e-15));
        break;
      case 2:  // near 1000, the limit of the table's way, and near the tie below it
        values.push_back(sign * (i % 1000 < 500 ? 1000.0 + (next() - 0.5) * 0.004
                                                : 999.9995 + (next() - 0.5) * 1e-9));
        break;
      default:  // a temperature or a precipitation as the files give them
        values.push_back(std::round(sign * 40.0 * next() * 100.0) / 100.0);
    }
  }
  return values;
}

TEST(ThreeDecimals, MatchesTheExactExpansion) {
  for (const double value : SpreadValues()) {
    ASSERT_EQ(Written(value), Reference(value)) << value;
  }
}

TEST(ThreeDecimals, RowsAreTheValuesWrittenOneByOne) {
  const std::vector<double> values = SpreadValues();
  // Rows of every length up to 13, so that every number of values left over after the
  // processor's groups and every place of a value written another way comes up.
  std::size_t first = 0;
  for (std::size_t length = 0; first + length <= values.size(); length = (length + 1) % 14) {
    const std::vector<double> row(values.begin() + static_cast<std::ptrdiff_t>(first),
                                  values.begin() + static_cast<std::ptrdiff_t>(first + length));
    const std::string each = Row(row, RowWay::kEachValue);
    ASSERT_EQ(Row(row, RowWay::kFastest), each) << "values from " << first;
    std::string joined;
    for (const double value : row) joined += (joined.empty() ? "" : " ") + Written(value);
    ASSERT_EQ(each, joined);
    first += length;
  }
}

// The NetCDF's values: rounded the fastest way, each is the value rounded by itself, bit for
// bit, in groups with a value off the fast way (not finite, huge, near a tie) or without.
TEST(ThreeDecimals, RoundedRowsAreTheValuesRoundedOneByOne) {
  std::vector<double> values = SpreadValues();
  for (const double odd : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -1e300, -0.0}) {
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), odd);
  }
  for (const RowWay way : {RowWay::kFastest, RowWay::kEachValue}) {
    std::vector<float> rounded(values.size());
    // One value fewer than the row, so that the last is left over after the groups.
    ThreeDecimalsValues({values.data(), values.size() - 1}, {rounded.data(), values.size() - 1},
                        way);
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      const float each = ThreeDecimalsValue(values[i]);
      ASSERT_EQ(std::memcmp(&rounded[i], &each, sizeof each), 0) << values[i];
    }
  }
  EXPECT_EQ(ThreeDecimalsValue(12.3455), 12.345f);
}

}  // namespace
