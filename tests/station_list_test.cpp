/*
 * Checks how station list lines become station numbers and how those numbers appear in climate
 * file names. StationLineReader takes lines one by one and compares each key with the one before,
 * so the order of the lines decides the result. The remaining tests cover the integer field on its
 * own and the file name in both directions, written and read back.
 */
#include "station_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climate_file_name.h"

namespace quarn {
namespace {

using Kind = StationLineReader::Line::Kind;

// A station list line whose columns 44 onward hold `field` and then nine columns.
std::string Line(const std::string& field, const std::string& tail = "   1962 Y") {
  // The total length tells the width of the number field: 43 + 3 + 9 = 55 characters for "707", 56
  // for "5097" and 57 for "10000".
  return std::string(43, 'x') + field + tail;
}

struct Step {
  std::string line;
  Kind kind;
  // Compared only for kNewStation, so steps of other kinds leave it out.
  std::int32_t number = 0;
};

// A key counts as new when it differs from the last key, not when it is new to the list: 707, 708,
// 707 gives three stations. Before the first line the reader behaves as if the last key were
// blank. In the 80-character case the line is 55 + 30 characters before "extra", so that word
// starts in column 86 and must not affect the length.
TEST(StationLineReader, CountsRunsOfEqualKeys) {
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"three lines of one station",
       {{Line("5097"), Kind::kNewStation, 5097},
        {Line("5097"), Kind::kSameStation},
        {Line("5097"), Kind::kSameStation}}},
      {"a station listed again after another counts again",
       {{Line("707"), Kind::kNewStation, 707},
        {Line("708"), Kind::kNewStation, 708},
        {Line("707"), Kind::kNewStation, 707}}},
      {"blank in the number field", {{Line(" 57"), Kind::kNewStation, 57}}},
      {"a 4-digit key and its first three digits differ",
       {{Line("1234"), Kind::kNewStation, 1234}, {Line("123"), Kind::kNewStation, 123}}},
      {"five-digit field", {{Line("10000"), Kind::kNewStation, 10000}}},
      {"trailing blanks keep the length class", {{Line("707") + "     ", Kind::kNewStation, 707}}},
      {"blank and odd lines are skipped without breaking a run",
       {{Line("707"), Kind::kNewStation, 707},
        {"", Kind::kBlank},
        {"   ", Kind::kBlank},
        {"a heading", Kind::kWrongLength},
        {Line("707"), Kind::kSameStation}}},
      {"a first line with a blank key starts no station", {{Line("   "), Kind::kSameStation}}},
      {"a sign is allowed", {{Line("-12"), Kind::kNewStation, -12}}},
      {"letters in the number field", {{Line("Stn#"), Kind::kUnreadable}}},
      {"a sign alone", {{Line("  -"), Kind::kUnreadable}}},
      {"only the first 80 characters count",
       {{Line("707") + std::string(30, ' ') + "extra", Kind::kNewStation, 707}}},
  };
  for (const auto& c : cases) {
    // A fresh reader for each case, because the last key carries over from line to line and would
    // leak into the next case.
    StationLineReader reader;
    for (const Step& step : c.steps) {
      const StationLineReader::Line line = reader.Take(step.line);
      EXPECT_EQ(line.kind, step.kind) << c.what << ": " << step.line;
      if (step.kind == Kind::kNewStation) {
        EXPECT_EQ(line.number, step.number) << c.what;
      }
    }
  }
}

// Blanks may stand anywhere, even between digits, and a field without digits or sign is 0. A sign
// must come before the digits and needs at least one of them; a tab is not a blank.
TEST(ReadIntegerField, ReadsSignedDigitsBetweenBlanks) {
  const struct {
    const char* field;
    // The lowest value is spelled -2147483647 - 1 because 2147483648 by itself does not fit a
    // 32-bit int.
    std::int32_t expected;
  } good[] = {
      {" 57", 57},
      {"-12", -12},
      {"+ 5", 5},
      {"0 0 7", 7},
      {"", 0},
      {"   ", 0},
      {"2147483647", 2147483647},
      // The whole 32-bit range, its lowest value included.
      {"-2147483648", -2147483647 - 1},
      {" - 2147483648", -2147483647 - 1},
  };
  for (const auto& c : good) {
    // No good case expects -1, so a call that reports success without storing a value is caught.
    std::int32_t value = -1;
    EXPECT_TRUE(ReadIntegerField(c.field, value)) << c.field;
    EXPECT_EQ(value, c.expected) << c.field;
  }
  const char* bad[] = {"-",   "+",   " - ",        "5-",          "1a",
                       "+-1", "\t5", "2147483648", "-2147483649", "99999999999999999999"};
  for (const char* field : bad) {
    std::int32_t value = -1;
    EXPECT_FALSE(ReadIntegerField(field, value)) << field;
    // On failure the caller's variable must keep its old value.
    EXPECT_EQ(value, -1) << field;
  }
}

// The field is at least three wide, padded with blanks on the left, and grows to five: 57 gives "
// 57" and 10000 fills it. A sixth digit does not fit, so 100000 becomes five asterisks.
TEST(ClimateFileName, WidensTheNumberFieldWithTheNumber) {
  const struct {
    std::int32_t number;
    const char* expected;
  } cases[] = {{707, "sta_707_2010.csv"},     {57, "sta_ 57_2010.csv"},
               {5, "sta_  5_2010.csv"},       {999, "sta_999_2010.csv"},
               {1000, "sta_1000_2010.csv"},   {5097, "sta_5097_2010.csv"},
               {10000, "sta_10000_2010.csv"}, {100000, "sta_*****_2010.csv"}};
  for (const auto& c : cases) EXPECT_EQ(area_tarnvale::ClimateFileName(c.number, 2010), c.expected);
}

// Reading is more lenient than writing, since 57 is accepted with or without its padding blank.
// Asterisks hold no number, so such a name gives no key, and neither does one with a sign, a
// three-digit year or text after ".csv".
TEST(ReadClimateFileName, TellsTheStationAndYearOfAClimateFileName) {
  const struct {
    const char* name;
    std::int32_t number;
    std::int32_t year;
  } good[] = {{"sta_707_2010.csv", 707, 2010},
              {"sta_ 57_2016.csv", 57, 2016},
              {"sta_57_2016.csv", 57, 2016},
              {"sta_10000_1999.csv", 10000, 1999}};
  for (const auto& c : good) {
    const auto key = area_tarnvale::ReadClimateFileName(c.name);
    // Fatal, because the lines below dereference the key.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(key->station_number, c.number) << c.name;
    EXPECT_EQ(key->year, c.year) << c.name;
  }
  for (const char* other : {"sta_*****_2010.csv", "sta__2010.csv", "sta_707_201.csv",
                            "sta_707_2010.txt", "sta_-7_2010.csv", "sta_7a_2010.csv",
                            "en_climate_daily_NS_8202251_2016_P1D.csv", "sta_707_2010.csv.bak"}) {
    EXPECT_FALSE(area_tarnvale::ReadClimateFileName(other).has_value()) << other;
  }
}

}  // namespace
}  // namespace quarn
