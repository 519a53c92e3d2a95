/*
 * Tests the r2c side of EF_Module from single header lines up to whole files with frames. Offer
 * hands one line to a parser, whose result is 1 when the line is taken, 0 when it is not one of
 * its own and -1 when it is recognised but refused; malformed numbers throw InputError instead.
 * The frame tests then write frames to text, in one call or in parts, and compare the text or read
 * it back with ReadR2CFile. Since writing rounds to a fixed number of decimals, the values read
 * back are the rounded ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EF_Module.h"
#include "ef_test_support.h"
#include "test_data.h"

namespace EF_Module {
namespace {

using ef_test::InputErrorOf;
using ef_test::Offer;
using ef_test::Printed;

// Keywords match in any case, and numbers may lack the digit before the point or carry an
// exponent. A text value is a single word: "01:00 UTC" keeps "01:00".
TEST(R2CHeader, GridKeywords) {
  ShedParam shed;
  InitShedParam(shed);
  const char* lines[] = {":XCount 120",
                         ":YCount 80",
                         ":XDelta 0.01",
                         ":YDelta 2",
                         ":XOrigin -1.5e3",
                         ":YOrigin 45.5",
                         ":Angle -0",
                         ":UnitConversion .5",
                         ":SurveyDate 2016/06/05",
                         ":SurveyTime 01:00 UTC"};
  for (const char* line : lines) EXPECT_EQ(Offer(ParseShedParam, shed, line).result, 1) << line;
  const R2CParam& r2c = shed.r2c;
  EXPECT_EQ(r2c.xCount, 120);
  EXPECT_EQ(r2c.yCount, 80);
  EXPECT_EQ(r2c.xDelta, 0.01f);
  EXPECT_EQ(r2c.yDelta, 2.0f);
  EXPECT_EQ(r2c.xOrigin, -1500.0f);
  EXPECT_EQ(r2c.yOrigin, 45.5f);
  // Negative zero compares equal to zero, so this holds whether or not the sign of "-0" was kept.
  EXPECT_EQ(r2c.angle, 0.0f);
  EXPECT_EQ(r2c.unitConversion, 0.5f);
  EXPECT_EQ(r2c.surveyDate, "2016");  // a text value ends at a slash
  EXPECT_EQ(r2c.surveyTime, "01:00");
}

TEST(R2CHeader, WatershedKeywords) {
  ShedParam shed;
  InitShedParam(shed);
  const char* lines[] = {":SourceFileName ../basin/bow.map",
                         ":NominalGridSize_AL 1000",
                         ":ContourInterval 2.5",
                         ":ClassCount 7",
                         ":ElevConversion 0.3048",
                         ":NumRiverClasses 3",
                         ":TotalNumOfGrids 900",
                         ":NumGridsInBasin 512",
                         ":DebugGridNo 17"};
  for (const char* line : lines) EXPECT_EQ(Offer(ParseShedParam, shed, line).result, 1) << line;
  // The slash rule for text values applies to paths too: "../basin/bow.map" is cut at its first
  // slash and leaves "..".
  EXPECT_EQ(shed.sourceFileName, "..");
  EXPECT_EQ(shed.nominalGridSize_AL, 1000.0f);
  EXPECT_EQ(shed.contourInterval, 2.5f);
  EXPECT_EQ(shed.classCount, 7);
  EXPECT_EQ(shed.elevConversion, 0.3048f);
  EXPECT_EQ(shed.numRiverClasses, 3);
  EXPECT_EQ(shed.totalNumOfGrids, 900);
  EXPECT_EQ(shed.numGridsInBasin, 512);
  EXPECT_EQ(shed.debugGridNo, 17);
  // Integer fields refuse a decimal point even when the value is whole, and do so by throwing, not
  // by returning -1.
  EXPECT_EQ(InputErrorOf([&] { Offer(ParseShedParam, shed, ":ClassCount 7.0"); }),
            "\":classcount\" value \"7.0\" is not an integer");
}

// A parser tries its own keywords and leaves the others to the parser of the part it contains, so
// the same line can land in different places. :Name goes to ensim.name for TempParam, but
// RainParam has a name of its own and ensim.name keeps "Unknown". A keyword that no parser in the
// chain knows, such as :AttributeUnits for TempParam, comes back as 0.
TEST(R2CHeader, KindsHandLinesDownTheChain) {
  TempParam temp;
  RainParam rain;
  GSMParam gsm;
  SWEParam swe;
  InitTempParam(temp);
  InitRainParam(rain);
  InitGSMParam(gsm);
  InitSWEParam(swe);

  EXPECT_EQ(Offer(ParseTempParam, temp, ":Projection LATLONG").result, 1);
  EXPECT_EQ(temp.r2c.coordSys.projection, "LATLONG");
  EXPECT_EQ(Offer(ParseTempParam, temp, ":Name April rain").result, 1);
  EXPECT_EQ(temp.r2c.ensim.name, "April");
  EXPECT_EQ(Offer(ParseTempParam, temp, ":AttributeUnits mm").result, 0);

  EXPECT_EQ(Offer(ParseRainParam, rain, ":Name April rain").result, 1);
  EXPECT_EQ(rain.r2c.name, "April");
  EXPECT_EQ(rain.r2c.ensim.name, "Unknown");
  EXPECT_EQ(Offer(ParseRainParam, rain, ":AttributeUnits mm").result, 1);
  EXPECT_EQ(rain.r2c.attributeUnits, "mm");
  EXPECT_EQ(Offer(ParseRainParam, rain, ":XCount 3").result, 1);
  EXPECT_EQ(rain.r2c.xCount, 3);

  EXPECT_EQ(Offer(ParseSWEParam, swe, ":InitHeatDeficit 0.5").result, 1);
  EXPECT_EQ(swe.initHeatDeficit, 0.5f);
  EXPECT_EQ(Offer(ParseGSMParam, gsm, ":InitHeatDeficit 0.5").result, 0);
  EXPECT_EQ(Offer(ParseGSMParam, gsm, ":Zone 17").result, 1);
  EXPECT_EQ(gsm.r2c.coordSys.zone, 17);

  ShedParam shed;
  InitShedParam(shed);
  // A keyword without a value is refused and leaves the field at its initial "Unknown".
  EXPECT_EQ(Offer(ParseShedParam, shed, ":SurveyDate").result, -1);
  EXPECT_EQ(shed.r2c.surveyDate, "Unknown");
  EXPECT_EQ(Offer(ParseShedParam, shed, ":DeltaT 24").result, 0);
  const std::string printed =
      Printed([&] { EXPECT_EQ(Offer(ParseShedParam, shed, ":FileType tb0 ASCII").result, -1); });
  // The type found is printed in a field 128 characters wide: the 3 of "tb0" and 125 blanks.
  EXPECT_EQ(printed, "ERROR in file: \nExpected: r2c Found: tb0" + std::string(125, ' ') + "\n");
  EXPECT_EQ(InputErrorOf([&] { Offer(ParseShedParam, shed, ":XCount 12.5"); }),
            "\":xcount\" value \"12.5\" is not an integer");
}

TEST(TimeStamp, AcceptedForms) {
  // The fraction is the integer after the point, not a scaled part of a second: ".5" gives 5 and
  // ".500" gives 500. Ranges are not checked, so hour 24 and even 99:99:99.99 pass. A date part is
  // stored only once the separator behind it is found: "2016/06/05" ends without a blank, so its
  // day stays unset, and "2016/06/05 12" has no colon to make 12 an hour.
  const struct {
    const char* text;
    int result;
    TimeStamp expected;  // year, month, day, hour, minute, second, fraction
  } cases[] = {
      {"2016/06/05 01:00:00.000", 1, {2016, 6, 5, 1, 0, 0, 0}},
      {"2016/06/05 03:04:05.5", 1, {2016, 6, 5, 3, 4, 5, 5}},
      {"2016/06/05 03:04:05.500", 1, {2016, 6, 5, 3, 4, 5, 500}},
      {"2016/6/5 1:2:3", 1, {2016, 6, 5, 1, 2, 3, -1}},
      {"2016/06/05 01:30", 1, {2016, 6, 5, 1, 30, -1, -1}},
      {"2016/06/05 01:", 1, {2016, 6, 5, 1, -1, -1, -1}},
      {" \t2016/ 06/  05   24: 00: 00 ", 1, {2016, 6, 5, 24, 0, 0, -1}},
      {"12:30", 1, {-1, -1, -1, 12, 30, -1, -1}},
      {"01:", 1, {-1, -1, -1, 1, -1, -1, -1}},
      {"99:99:99.99", 1, {-1, -1, -1, 99, 99, 99, 99}},
      // No time, or a date that stops early: what was read stays.
      {"2016/06/05", 0, {2016, 6, -1, -1, -1, -1, -1}},
      {"2016/06/05 12", 0, {2016, 6, 5, -1, -1, -1, -1}},
      {"2016/06", 0, {2016, -1, -1, -1, -1, -1, -1}},
      {"1200", 0, {-1, -1, -1, -1, -1, -1, -1}},
      {"", 0, {-1, -1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    // Every part starts at -1, a value none of the texts contains, so a part the parser did not
    // store can be told from one read as 0.
    TimeStamp stamp{-1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(ParseTimeStamp(stamp, c.text), c.result) << c.text;
    const TimeStamp& e = c.expected;
    EXPECT_EQ((std::vector<int>{stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                                stamp.second, stamp.fraction}),
              (std::vector<int>{e.year, e.month, e.day, e.hour, e.minute, e.second, e.fraction}))
        << c.text;
  }
}

TEST(TimeStamp, EmptyOrNonIntegerPartsAreFatal) {
  // An empty part is fatal when more text was due around it, as the month in "2016//05" or the
  // digits after "15.", whereas the accepted "01:" may simply stop. A point separates only after
  // the seconds, so "12:30.5" is reported with the minute "30.5".
  const struct {
    const char* text;
    const char* report;
  } cases[] = {
      {"2016//05 01:00", "time stamp \"2016//05 01:00\": month \"\" is not an integer"},
      {"12:30:15.", "time stamp \"12:30:15.\": fraction \"\" is not an integer"},
      {"12:30.5", "time stamp \"12:30.5\": minute \"30.5\" is not an integer"},
      {"2016/06/05 :00", "time stamp \"2016/06/05 :00\": hour \"\" is not an integer"},
      {"x2016/06/05 01:00", "time stamp \"x2016/06/05 01:00\": year \"x2016\" is not an integer"},
      {"01:00:0x", "time stamp \"01:00:0x\": second \"0x\" is not an integer"},
  };
  for (const auto& c : cases) {
    TimeStamp stamp;
    EXPECT_EQ(InputErrorOf([&] { ParseTimeStamp(stamp, c.text); }), c.report);
  }
}

TEST(FrameLine, ReadsNumbersAndQuotedTimeStamp) {
  FrameRecord frame;
  InitFrameRecord(frame);
  EXPECT_EQ(Offer(ParseFrameLine, frame, ":Frame 3 3 \"2016/06/05 03:00:00.000\"").result, 1);
  EXPECT_EQ(frame.frameNumber, 3);
  EXPECT_EQ(frame.stepNumber, 3);
  EXPECT_EQ(frame.timeStamp.year, 2016);
  EXPECT_EQ(frame.timeStamp.month, 6);
  EXPECT_EQ(frame.timeStamp.day, 5);
  EXPECT_EQ(frame.timeStamp.hour, 3);
  EXPECT_EQ(frame.timeStamp.fraction, 0);
}

// The parser stores each part as it goes and undoes nothing. An unquoted time stamp ends at its
// first blank, so only "2016/06/05" is parsed: year and month are stored, the day is not, and
// subString still holds the text from the time stamp on.
TEST(FrameLine, KeepsWhatWasReadBeforeAFailingStep) {
  FrameRecord frame;
  InitFrameRecord(frame);
  const ef_test::Offered unquoted = Offer(ParseFrameLine, frame, ":Frame 4 5 2016/06/05 03:00");
  EXPECT_EQ(unquoted.result, -1);
  EXPECT_EQ(unquoted.subString, "2016/06/05 03:00");
  EXPECT_EQ(frame.frameNumber, 4);
  EXPECT_EQ(frame.stepNumber, 5);
  EXPECT_EQ(frame.timeStamp.year, 2016);
  EXPECT_EQ(frame.timeStamp.month, 6);
  EXPECT_EQ(frame.timeStamp.day, 0);

  EXPECT_EQ(Offer(ParseFrameLine, frame, ":Frame 7").result, -1);
  EXPECT_EQ(frame.frameNumber, 7);
  // The record is reused from the line before, so the step number 5 is left over from it and was
  // not read from ":Frame 7".
  EXPECT_EQ(frame.stepNumber, 5);
  EXPECT_EQ(Offer(ParseFrameLine, frame, ":Frame").result, -1);
  EXPECT_EQ(Offer(ParseFrameLine, frame, ":Frames 1 1 \"01:00\"").result, 0);
  EXPECT_EQ(Offer(ParseFrameLine, frame, ":EndFrame").result, 0);
  EXPECT_EQ(frame.frameNumber, 7);
  EXPECT_EQ(InputErrorOf([&] { Offer(ParseFrameLine, frame, ":Frame 1 x \"01:00\""); }),
            "\":frame\" value \"x\" is not an integer");
  // The frame number was stored before the bad step number threw.
  EXPECT_EQ(frame.frameNumber, 1);
}

// Reads a whole r2c file as a program does: the header with ReadR2CHeader, then, from
// where it leaves the stream, the grids of every attribute.
TEST(R2CFile, ReadsHeaderAndAttributeGrids) {
  std::ifstream file(test_data::Path("two_attributes.r2c"));
  ASSERT_TRUE(file.is_open());
  R2CFile read = ReadR2CHeader(file);
  R2CParam& header = read.header;
  EXPECT_EQ(header.ensim.fileType, "r2c");
  EXPECT_EQ(header.ensim.name, "Bow");
  EXPECT_EQ(header.coordSys.projection, "UTM");
  EXPECT_EQ(header.coordSys.zone, 11);
  EXPECT_EQ(header.xOrigin, 590000.0f);
  EXPECT_EQ(header.yDelta, 1000.0f);
  ASSERT_EQ(header.ensim.attCount, 2);
  EXPECT_EQ(header.ensim.attList[1].name, "Slope");

  // The ":AttributeUnits" line after the first attribute, which ParseR2CParam leaves.
  ASSERT_EQ(read.attributeUnits.size(), 1u);
  EXPECT_EQ(read.attributeUnits[0].number, 22);
  EXPECT_EQ(read.attributeUnits[0].after, 1);
  EXPECT_EQ(read.attributeUnits[0].units, "m");
  ASSERT_EQ(read.notes.unrecognised.size(), 1u);  // the :AttributeUnits line
  EXPECT_EQ(read.headerLines, 30);
  // ReadR2CHeader stopped right after the header, so the grids can be read from the same stream
  // without seeking.
  LoadAttributeData(header, header.xCount, header.yCount, file);
  EXPECT_EQ(header.ensim.attList[1].val, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0}));

  // The grids again, this time reached by skipping the header.
  std::ifstream grids(test_data::Path("two_attributes.r2c"));
  EXPECT_EQ(CountDataLinesAfterHeader(grids), 5);
  // Counting ran to the end of the stream. The state has to be cleared first, because seekg does
  // nothing on a stream that has failed.
  grids.clear();
  grids.seekg(0);
  GoToStartOfData(grids);
  LoadAttributeData(header, header.xCount, header.yCount, grids);
  EXPECT_EQ(header.ensim.attList[0].val, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(header.ensim.attList[1].val, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0}));
}

// Minute, second and fraction keep what InitFrameRecord gave them; the frame lines expected below
// show them as zeros.
FrameRecord FrameAt(int number, int day, int hour) {
  FrameRecord frame;
  InitFrameRecord(frame);
  frame.frameNumber = number;
  frame.stepNumber = number;
  frame.timeStamp.year = 2016;
  frame.timeStamp.month = 6;
  frame.timeStamp.day = day;
  frame.timeStamp.hour = hour;
  return frame;
}

// Frames written by AppendR2CFrame read back by ReadR2CFile: their lines, times and values
// (three decimals, rounded as printf rounds, no "-0.000"), frame by frame and attribute by
// attribute.
TEST(R2CFrames, WrittenFramesReadBack) {
  const std::string header =
      ":FileType r2c ASCII EnSim 1.0\n:AttributeName 1 rain\n:AttributeName 2 snow\n"
      ":xCount 3\n:yCount 2\n:xDelta 1\n:yDelta 1\n:EndHeader\n";
  // The 0 in the middle is the frame's line, which ReadR2CFile fills in and the writer does not
  // put into the text. The values cover the rounding: -0.0004 becomes 0.000 without its sign, and
  // 0.0005f, slightly more than 0.0005 as a float, becomes 0.001.
  R2CFrame first{
      FrameAt(1, 5, 1), 0, {{1.0f, 2.5f, -0.0004f, 4.0f, 5.0f, 6.125f}, {0, 0, 0, 1, 1, 1}}};
  R2CFrame second{FrameAt(2, 5, 4),
                  0,
                  {{-999.0f, 0.0f, 12.3456f, 1e6f, -1.5f, 0.0005f}, {7, 8, 9, 10, 11, 12}}};
  std::string text = header;
  AppendR2CFrame(text, first, 3);
  AppendR2CFrame(text, second, 3);
  EXPECT_EQ(text.substr(header.size()),
            ":Frame 1 1 \"2016/06/05 01:00:00.000\"\n"
            "1.000 2.500 0.000\n4.000 5.000 6.125\n0.000 0.000 0.000\n1.000 1.000 1.000\n"
            ":EndFrame\n"
            ":Frame 2 2 \"2016/06/05 04:00:00.000\"\n"
            "-999.000 0.000 12.346\n1000000.000 -1.500 0.001\n"
            "7.000 8.000 9.000\n10.000 11.000 12.000\n"
            ":EndFrame\n");

  std::istringstream file(text);
  const R2CData read = ReadR2CFile(file);
  EXPECT_EQ(read.file.header.xCount, 3);
  ASSERT_EQ(read.frames.size(), 2u);
  // The header takes 8 lines, so the first frame starts at 9. Its own line, two rows for each of
  // two attributes and :EndFrame make 6 lines, which puts the second at 15.
  EXPECT_EQ(read.frames[0].line, 9);
  EXPECT_EQ(read.frames[1].line, 15);
  EXPECT_EQ(R2CFrameLine(read.frames[1].frame), ":Frame 2 2 \"2016/06/05 04:00:00.000\"");
  EXPECT_EQ(read.frames[0].grids[0], (std::vector<float>{1.0f, 2.5f, 0.0f, 4.0f, 5.0f, 6.125f}));
  EXPECT_EQ(read.frames[1].grids[0][2], 12.346f);
  EXPECT_EQ(read.frames[1].grids[1], (std::vector<float>{7, 8, 9, 10, 11, 12}));

  std::string whole;
  // The last argument is the number of decimals, three where it is left out. With one, 1.26 is
  // written as 1.3.
  AppendR2CFrame(whole, {FrameAt(3, 6, 0), 0, {{1.26f, -2.0f}}}, 2, 1);
  EXPECT_EQ(whole, ":Frame 3 3 \"2016/06/06 00:00:00.000\"\n1.3 -2.0\n:EndFrame\n");

  // Values in double precision are rounded from their own value: 2^24 + 1 stays.
  const std::vector<double> computed = {16777217.0, -0.0004, 2.0625};
  std::string doubles;
  AppendR2CFrame(doubles, FrameAt(4, 6, 0), 3, computed);
  EXPECT_EQ(doubles,
            ":Frame 4 4 \"2016/06/06 00:00:00.000\"\n16777217.000 0.000 2.062\n:EndFrame\n");
}

// The text of `value` as printf's "%.3f" writes it, without "-0.000".
std::string ThreeDecimals(double value) {
  char text[400];  // the largest double has 309 digits
  // The longest text has a sign, 309 digits, a point and three decimals, 314 characters in all, so
  // the buffer cannot run out and the error code of to_chars is not looked at.
  const std::string written(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr);
  return written == "-0.000" ? "0.000" : written;
}

// Frames written in parts (AppendR2CFrameStart, AppendR2CCells in runs of any length from
// any cell, AppendR2CFrameEnd) are the frame AppendR2CFrame writes, and each value is
// written whole as printf's "%.3f" writes it, without "-0.000": ties at the third decimal
// go to the even digit of the exact value, the largest double keeps its 309 digits (no
// value is too wide for a frame), values that are not finite are written as printf writes
// them. Rows longer than the writer's pieces, and runs that end within a row, keep their
// blanks and line ends.
TEST(R2CFrames, FramesWrittenInParts) {
  // Sixteen values make four full rows of four, so the expected text ends with a line end. Decimal
  // ties are mostly not ties as doubles: 1.0005 lies just below and rounds down, -0.0005 just
  // beyond and rounds away from zero. Only values such as 0.0625, a sum of powers of two, reach
  // the even-digit rule.
  const struct {
    double value;
    std::string text;
  } values[] = {
      {0.0, "0.000"},
      {-0.0, "0.000"},
      {-0.0004, "0.000"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-0.0005, "-0.001"},  // just beyond the tie as a double
      {0.0625, "0.062"},    // an exact tie: to the even digit
      {-2.0625, "-2.062"},
      {2.0635, "2.063"},
      {1.0005, "1.000"},  // just below the tie as a double
      {12.3455, "12.345"},
      {-999.9995, "-1000.000"},
      {999999.4999, "999999.500"},
      {-1.5e20, "-150000000000000000000.000"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::max(), ThreeDecimals(std::numeric_limits<double>::max())},
  };
  EXPECT_EQ(values[15].text.size(), 309u + 4u);
  EXPECT_EQ(values[15].text.substr(0, 18), "179769313486231570");
  std::vector<double> grid;
  std::string rows;
  for (const auto& v : values) {
    grid.push_back(v.value);
    // The value has already been pushed, so the size is its position counted from 1: the 4th, 8th,
    // 12th and 16th close a row.
    rows += v.text + (grid.size() % 4 == 0 ? "\n" : " ");
  }
  const FrameRecord frame = FrameAt(7, 6, 12);
  const std::string frame_text = ":Frame 7 7 \"2016/06/06 12:00:00.000\"\n" + rows + ":EndFrame\n";
  std::string whole;
  AppendR2CFrame(whole, frame, 4, grid);
  EXPECT_EQ(whole, frame_text);
  std::string shorter;
  // Five cells in rows of three leave the last row short, and it still gets its line end before
  // :EndFrame.
  AppendR2CFrame(shorter, frame, 3, std::span<const double>(grid).first(5));
  EXPECT_EQ(shorter,
            ":Frame 7 7 \"2016/06/06 12:00:00.000\"\n0.000 0.000 0.000\nnan -0.001\n:EndFrame\n");

  TextBuffer parts;
  parts.Append("before\n");
  AppendR2CFrameStart(parts, frame);
  const std::span<const double> cells(grid);
  // Each run says which cell it starts at, from which the writer works out where blanks and line
  // ends go. The runs end inside a row, at a row's end, across rows and, for {10, 0}, with no cell
  // at all, which must add nothing.
  for (const auto& [first, count] : {std::pair{0, 3}, {3, 1}, {4, 6}, {10, 0}, {10, 6}}) {
    AppendR2CCells(parts, 4, static_cast<std::size_t>(first),
                   cells.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
  }
  AppendR2CFrameEnd(parts);
  EXPECT_EQ(parts.view(), "before\n" + frame_text);

  // Two rows of 5000 cells, in runs of 3000 that end within a row.
  std::vector<double> wide(10000);
  std::string wide_rows;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // Spreads the values from about -68.5 to 68.5 and shifts each seventh by half of the last
    // decimal written, so that both signs and the rounding are covered.
    wide[i] = (static_cast<double>(i) - 5000.0) * 0.0137 + (i % 7 == 0 ? 0.0005 : 0.0);
    wide_rows += ThreeDecimals(wide[i]) + ((i + 1) % 5000 == 0 ? "\n" : " ");
  }
  TextBuffer long_rows;
  // The runs start at 0, 3000, 6000 and 9000. The second crosses the row end at cell 5000, and the
  // last is cut to the 1000 cells that remain.
  for (std::size_t first = 0; first < wide.size(); first += 3000) {
    AppendR2CCells(long_rows, 5000, first,
                   std::span<const double>(wide).subspan(
                       first, std::min<std::size_t>(3000, wide.size() - first)));
  }
  EXPECT_EQ(long_rows.view(), wide_rows);
}

// A file without frames gives its grids in the attributes; one without :AttributeName a
// grid of one attribute; faults of the frames come with their line.
TEST(R2CFrames, GridsWithoutFramesAndFaultsAtTheirLine) {
  std::ifstream two(test_data::Path("two_attributes.r2c"), std::ios::binary);
  const R2CData grids = ReadR2CFile(two);
  EXPECT_TRUE(grids.frames.empty());
  EXPECT_EQ(grids.file.header.ensim.attCount, 2);
  EXPECT_EQ(grids.file.header.ensim.attList[1].val.size(), 6u);

  std::istringstream unnamed(":xCount 2\n:yCount 1\n:EndHeader\n4 5\n");
  EXPECT_EQ(ReadR2CFile(unnamed).file.header.ensim.attList[0].val, (std::vector<float>{4, 5}));

  const std::string header = ":xCount 2\n:yCount 1\n:EndHeader\n";
  const struct {
    std::string data;
    int line;
    const char* error;
  } cases[] = {
      {":Frame 1 1 2016/01/01\n1 2\n", 4,
       "a :Frame line needs a frame number, a step number and a time stamp in double quotes: "
       "\":Frame 1 1 2016/01/01\""},
      {":Frame 1 1 \"01:00\"\n1 2\n:Row\n", 6, "\":Row\" stands among the values of frame 1"},
      {":Frame 1 1 \"01:00\"\n1 2\n:EndFrame\n3 4\n", 7, "\"3 4\" follows :EndFrame of frame 1"},
      {":Frame 1 1 \"01:00\"\n1\n", 4,
       "frame 1 holds 2 characters, room for at most 1 values: too few for 2 x 1 cells x 1 "
       "attribute"},
      {"1\n", 0,
       "the data part holds 2 characters, room for at most 1 values: too few for 2 x 1 cells x "
       "1 attribute"},
      {":Frame 1 1 \"01:00\"\n1" + std::string(8, ' ') + "\n", 4,
       "frame 1 ends before its grids do (2 x 1 cells x 1 attribute)"},
  };
  for (const auto& c : cases) {
    std::istringstream file(header + c.data);
    // Starts at -1 because 0 is a real answer here, that of an error without a line.
    int line = -1;
    // InputErrorOf hands back only the text of the error, so the inner catch takes the line number
    // on the way and throws the same error on.
    EXPECT_EQ(InputErrorOf([&] {
                try {
                  ReadR2CFile(file);
                } catch (const InputError& error) {
                  line = error.line();
                  throw;
                }
              }),
              c.error)
        << c.data;
    EXPECT_EQ(line, c.line) << c.data;
  }
}

}  // namespace
}  // namespace EF_Module
