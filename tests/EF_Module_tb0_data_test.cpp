/*
 * Checks how the data lines of a tb0 file become one series of values per column and one time per
 * line. Whole files go through ReadTB0File; edge cases call ReadTB0Data directly on a string
 * stream, with the column count, the time step in hours and the number of the first data line. The
 * start date and time must be parsed into the series before the data is read, because the times
 * are worked out from them. Bad lines end in an input error that names the line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "ef_test_support.h"
#include "test_data.h"

namespace EF_Module {
namespace {

using Floats = std::vector<float>;

using Tb0File = EF_Module::TB0File;

Tb0File ReadFixture(const std::string& name) {
  // Binary mode hands carriage returns to the reader unchanged on every platform.
  std::ifstream file(test_data::Path(name), std::ios::binary);
  // ASSERT_TRUE cannot be used here, since it returns without a value. A file that does not open
  // is therefore recorded as a failure and the read still goes ahead.
  EXPECT_TRUE(file.is_open()) << name;
  return EF_Module::ReadTB0File(file);
}

// "yyyy-mm-dd hh:mm" of a time stamp.
std::string Text(const TimeStamp& t) {
  // Five 32-bit numbers of at most 11 characters, four separators and the terminator make 60, so
  // the text always fits.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

std::vector<std::string> Texts(const std::vector<TimeStamp>& times) {
  std::vector<std::string> texts;
  for (const TimeStamp& t : times) texts.push_back(Text(t));
  return texts;
}

TEST(Tb0Data, ReadsEveryValueOfConverterOutput) {
  const Tb0File file = ReadFixture("converter_precip.tb0");
  ASSERT_EQ(file.series.values.size(), 2u);
  // The outer index is the column and the inner one the data line: the file's three lines of two
  // values become two series of three.
  EXPECT_EQ(file.series.values[0], (Floats{0.0f, 12.4f, -9999.9f}));
  EXPECT_EQ(file.series.values[1], (Floats{-99.0f, -99.0f, -99.0f}));
  EXPECT_TRUE(file.series.startDateRead);
  EXPECT_EQ(Texts(file.series.times),
            (std::vector<std::string>{"2013-01-01 00:00", "2013-01-02 00:00", "2013-01-03 00:00"}));
}

TEST(Tb0Data, MarkersAreValuesAndTimesCrossTheLeapDay) {
  const Tb0File file = ReadFixture("temperature_markers.tb0");
  ASSERT_EQ(file.series.values.size(), 2u);
  // Comments and blank lines among the data lines are skipped; commas separate values.
  EXPECT_EQ(file.series.values[0], (Floats{-3.5f, -4.25f, -5.0f, -999.0f, -9999.9f, -99.0f}));
  EXPECT_EQ(file.series.values[1], (Floats{-99.9f, -99.8f, -99.7f, -1.5f, 0.0f, 12.25f}));
  // The step is four hours. From 20:00 on 28 February the second line falls on midnight of the
  // 29th, a day that 2016 has.
  EXPECT_EQ(Texts(file.series.times),
            (std::vector<std::string>{"2016-02-28 20:00", "2016-02-29 00:00", "2016-02-29 04:00",
                                      "2016-02-29 08:00", "2016-02-29 12:00", "2016-02-29 16:00"}));
  std::vector<bool> markers;
  // The reader stores markers like any other value, so code that uses the series has to test for
  // them itself.
  for (const float value : file.series.values[0]) markers.push_back(IsMissingValueMarker(value));
  EXPECT_EQ(markers, (std::vector<bool>{false, false, false, true, true, true}));
}

TEST(Tb0Data, MarkerHelperKnowsExactlyTheSixMarkers) {
  for (const float marker : {-99.0f, -99.7f, -99.8f, -99.9f, -999.0f, -9999.9f}) {
    EXPECT_TRUE(IsMissingValueMarker(marker)) << marker;
  }
  // Some of these lie between or right beside markers, such as -99.85 between -99.8 and -99.9, so
  // a range test or a wide tolerance would fail here.
  for (const float value : {0.0f, -99.85f, -99.6f, -100.0f, -998.99f, -9999.0f, 99.9f}) {
    EXPECT_FALSE(IsMissingValueMarker(value)) << value;
  }
}

TEST(Tb0Data, ABadLineIsReportedWithTheFilesLineNumber) {
  EXPECT_EQ(ef_test::InputErrorOf([] { ReadFixture("short_data_line.tb0"); }),
            "line 9: 1 value for 2 columns: \"2.00\"");

  const struct {
    std::string data;
    std::string report;
  } cases[] = {
      {"1 2\n1 2 3\n", "line 12: 3 values for 2 columns: \"1 2 3\""},
      {"1 2\r\n\r\n1\r\n", "line 13: 1 value for 2 columns: \"1\""},
      {"1 x\n", "line 11: value 2 \"x\" is not a number"},
      {"1,,2\n", "line 11: value 2 is empty"},
      {"1 2e99\n", "line 11: value 2 \"2e99\" is not a number"},  // beyond single precision
      {"1 / 2\n", "line 11: 1 value for 2 columns: \"1 / 2\""},   // a slash ends the values
      {"'1' 2\n", "line 11: value 1 \"1\" is not a number"},
  };
  for (const auto& c : cases) {
    TB0Series series;
    InitTB0Series(series);
    std::istringstream data(c.data);
    EXPECT_EQ(ef_test::InputErrorOf([&] { ReadTB0Data(series, 2, 24, data, 11); }), c.report)
        << c.data;
    // Every series holds the lines before the bad one, and only those.
    for (const Floats& column : series.values) EXPECT_LE(column.size(), 1u) << c.data;
  }

  // A header without columns takes no values.
  TB0Series series;
  std::istringstream data("# only a comment\n\n1.0\n");
  EXPECT_EQ(ef_test::InputErrorOf([&] { ReadTB0Data(series, 0, 24, data, 1); }),
            "line 3: 1 value for 0 columns: \"1.0\"");
}

TEST(Tb0Data, TimesNeedAStartDateAndAPositiveDeltaT) {
  // Times need both a start date and a step above zero. With either missing the list stays empty,
  // while the values are still read; a missing start time means midnight.
  const struct {
    std::string start_date;  // offered as ":StartDate" when not empty
    std::string start_time;  // offered as ":StartTime" when not empty
    int deltaT;
    std::vector<std::string> times;  // of three data lines
  } cases[] = {
      {"2015/12/31",
       "12:00:00.0",
       12,
       {"2015-12-31 12:00", "2016-01-01 00:00", "2016-01-01 12:00"}},
      {"2016-02-28", "", 24, {"2016-02-28 00:00", "2016-02-29 00:00", "2016-03-01 00:00"}},
      {"2015/02/28", "06:30", 24, {"2015-02-28 06:30", "2015-03-01 06:30", "2015-03-02 06:30"}},
      {"", "06:00", 24, {}},
      {"2016/01/01", "", 0, {}},
      {"2016/01/01", "", -6, {}},
  };
  for (const auto& c : cases) {
    TB0Series series;
    InitTB0Series(series);
    if (!c.start_date.empty()) {
      // A direct call takes the keyword already in lower case; 10 is its number of characters,
      // colon included.
      EXPECT_EQ(ParseTB0SeriesStart(series, ":startdate", 10, c.start_date), 1);
    }
    if (!c.start_time.empty()) {
      EXPECT_EQ(ParseTB0SeriesStart(series, ":starttime", 10, c.start_time), 1);
    }
    std::istringstream data("1\n2\n3\n");
    ReadTB0Data(series, 1, c.deltaT, data, 1);
    EXPECT_EQ(Texts(series.times), c.times) << c.start_date << " " << c.deltaT;
  }

  // Times that would leave the range of day numbers are not given.
  TB0Series far;
  InitTB0Series(far);
  ParseTB0SeriesStart(far, ":startdate", 10, "2016/01/01");
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "1\n";
  std::istringstream data(lines);
  // Each step is about 89.5 million days, so the thirtieth line lies some 2.6 billion days after
  // the start, more than a signed 32-bit number can hold. The times are then left out altogether,
  // not just from the point where they overflow, and the values are all kept.
  ReadTB0Data(far, 1, 2147483647, data, 1);
  EXPECT_EQ(far.values[0].size(), 30u);
  EXPECT_TRUE(far.times.empty());

  // Without columns a line holds no value (a slash ends it), and no time is given.
  TB0Series none;
  InitTB0Series(none);
  ParseTB0SeriesStart(none, ":startdate", 10, "2016/01/01");
  std::istringstream slashes("/\n  /\n");
  ReadTB0Data(none, 0, 24, slashes, 1);
  EXPECT_TRUE(none.values.empty());
  EXPECT_TRUE(none.times.empty());
}

TEST(Tb0SeriesStart, ReadsStartDateAndStartTime) {
  // A date needs exactly three parts, so "2016/01" and "2016/01/01/05" are both refused. A time
  // needs a colon and must not carry a date.
  const struct {
    std::string line;
    int result;
    std::string start;  // Text() of start afterwards, from 2000-01-01 00:00
  } cases[] = {
      {":StartDate 2016/01/01", 1, "2016-01-01 00:00"},
      {":STARTDATE 1999-12-31 trailing words", 1, "1999-12-31 00:00"},
      {":StartTime 06:30:00.0", 1, "2000-01-01 06:30"},
      {":StartTime 18:", 1, "2000-01-01 18:00"},
      {":StartDate", -1, "2000-01-01 00:00"},
      {":StartDate 2016/01", -1, "2000-01-01 00:00"},
      {":StartDate 2016/01/01/05", -1, "2000-01-01 00:00"},
      {":StartTime 0600", -1, "2000-01-01 00:00"},
      {":StartTime \"2016/01/01 06:00\"", -1, "2000-01-01 00:00"},
      {":DeltaT 24", 0, "2000-01-01 00:00"},
      {":Start 2016/01/01", 0, "2000-01-01 00:00"},
  };
  for (const auto& c : cases) {
    TB0Series series;
    InitTB0Series(series);
    // A start other than the default shows that a refused or unknown line changes nothing, and
    // that a date or a time replaces only its own part.
    series.start = {2000, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(ef_test::Offer(ParseTB0SeriesStart, series, c.line).result, c.result) << c.line;
    EXPECT_EQ(Text(series.start), c.start) << c.line;
    // Only a date line that was taken sets startDateRead; a start time alone does not, and without
    // the flag no times are given.
    const bool date_line =
        c.line.find("Date") != std::string::npos || c.line.find("DATE") != std::string::npos;
    EXPECT_EQ(series.startDateRead, c.result == 1 && date_line) << c.line;
  }

  const struct {
    std::string line;
    std::string report;
  } fatal[] = {
      {":StartDate 2016/xx/01", "\":startdate\" value \"xx\" is not an integer"},
      {":StartDate 2016//01", "\":startdate\" value \"\" is not an integer"},
      {":StartTime 06:3x", "time stamp \"06:3x\": minute \"3x\" is not an integer"},
  };
  for (const auto& c : fatal) {
    TB0Series series;
    InitTB0Series(series);
    EXPECT_EQ(ef_test::InputErrorOf([&] { ef_test::Offer(ParseTB0SeriesStart, series, c.line); }),
              c.report);
    // Nothing is stored in part: with "06:3x" the hour reads well, yet the start keeps its initial
    // zeros because the minute fails.
    EXPECT_EQ(Text(series.start), "0000-00-00 00:00") << c.line;
  }
}

}  // namespace
}  // namespace EF_Module
