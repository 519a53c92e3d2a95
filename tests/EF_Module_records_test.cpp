/*
 * Checks which defaults the record initialisers set and which fields they leave alone. The tests
 * put a value into a field, call the initialiser and look at what remains, because these functions
 * are no full reset: a reused record can carry old values over. The other tests cover small
 * helpers that work on a header count, a projection name and time stamps.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "EF_Module/records.h"

namespace EF_Module {
namespace {

TEST(Initialisers, SetTheirDefaults) {
  R2CParam r2c;
  InitR2CParam(r2c);
  EXPECT_EQ(r2c.unitConversion, 1.0f);
  EXPECT_EQ(r2c.ensim.fileType, "Unknown");
  EXPECT_EQ(r2c.ensim.name, "Unknown");
  EXPECT_EQ(r2c.coordSys.projection, "Cartesian");
  EXPECT_EQ(r2c.coordSys.ellipsoid, "Unknown");
  EXPECT_EQ(r2c.surveyTime, "Unknown");

  TB0Param tb0;
  // Storing 5 first proves that the initialiser writes the 0. This default differs from the r2c
  // header, which starts at 1.
  tb0.unitConversion = 5.0f;
  InitTB0Param(tb0);
  EXPECT_EQ(tb0.unitConversion, 0.0f);

  FlowParam flow;
  InitFlowParam(flow);
  // The view covers the full width of a fixed text, so the padding blank shows.
  EXPECT_EQ(flow.fillFlag.view(), "n ");
  EXPECT_EQ(flow.tb0.ensim.version, "Unknown");

  ShedParam shed;
  InitShedParam(shed);
  EXPECT_EQ(shed.elevConversion, 1.0f);
  EXPECT_EQ(shed.r2c.unitConversion, 1.0f);

  FrameRecord frame;
  frame.timeStamp.fraction = 9;
  frame.reservedText = "xxxxx";
  InitFrameRecord(frame);
  EXPECT_EQ(frame.timeStamp.fraction, 0);
  EXPECT_EQ(frame.reservedText.view(), "     ");
}

TEST(Initialisers, LeaveFieldsTheyDoNotMention) {
  EventParam event;
  event.rainConvFactor = 2.5f;
  event.noEventsToFollow = 4;
  event.snwflg = "y";
  InitEventParam(event);
  EXPECT_EQ(event.deltaT_report, 1);
  EXPECT_EQ(event.rainConvFactor, 2.5f);
  EXPECT_EQ(event.noEventsToFollow, 4);
  EXPECT_EQ(event.snwflg, "y");

  TB0ColumnMetaData columns;
  columns.colCount = 2;
  columns.colUnits = {"mm", "mm"};
  columns.elevation = {245.0f, 80.0f};
  InitTB0ColumnMetaData(columns);
  // Only the count goes back to zero. The vectors keep their old size and contents, so the two
  // disagree until columns are read again.
  EXPECT_EQ(columns.colCount, 0);
  ASSERT_EQ(columns.elevation.size(), 2u);
  EXPECT_EQ(columns.elevation[1], 80.0f);
  EXPECT_EQ(columns.colUnits[0], "mm");

  TB0Param tb0;
  tb0.name = "daily_precip";
  tb0.ensim.fileFormat = 1;
  tb0.ensim.attList[0].name = "Rain";
  tb0.ensim.attCount = 1;
  InitTB0Param(tb0);
  EXPECT_EQ(tb0.name, "daily_precip");
  EXPECT_EQ(tb0.ensim.fileFormat, 1);
  // The count of 0 puts the entry out of use, but its name stays in the list.
  EXPECT_EQ(tb0.ensim.attCount, 0);
  EXPECT_EQ(tb0.ensim.attList[0].name, "Rain");

  R2CParam r2c;
  r2c.name = "April";
  InitR2CParam(r2c);
  EXPECT_EQ(r2c.name, "April");

  Attribute attribute;
  attribute.val = {1.0f};
  InitAttribute(attribute);
  EXPECT_EQ(attribute.units, "Unknown");
  EXPECT_EQ(attribute.val.size(), 1u);
}

TEST(AttributesInUse, IsTheCountClampedToTheList) {
  // The list has 1000 entries. Negative counts give 0 and larger ones stop at 1000, so the result
  // can serve as a loop bound on a count taken from a file.
  const struct {
    std::int32_t attCount;
    std::size_t in_use;
  } cases[] = {
      {INT32_MIN, 0}, {-1, 0}, {0, 0}, {3, 3}, {1000, 1000}, {1001, 1000}, {INT32_MAX, 1000},
  };
  EnSimParam header;
  for (const auto& c : cases) {
    header.attCount = c.attCount;
    EXPECT_EQ(AttributesInUse(header), c.in_use) << c.attCount;
  }
}

TEST(IsLatLong, AcceptsOnlyTheWordInAnyCase) {
  // Blanks after the word are ignored, as fixed-width text is padded with them, but a leading
  // blank or an extra letter makes the match fail.
  const struct {
    const char* projection;
    bool latlong;
  } cases[] = {
      {"LATLONG", true},   {"latlong     ", true}, {"LatLong", true}, {"            ", false},
      {" latlong", false}, {"latlongs", false},    {"UTM", false},    {"latlon", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLatLong(c.projection), c.latlong) << c.projection;
  text_format::FixedText<12> projection = "LATLONG";
  IsLatLong(projection);
  EXPECT_EQ(projection, "LATLONG");  // the caller's text keeps its case
}

TEST(TimeSpanHours, IsAlwaysZero) {
  TimeStamp from;
  TimeStamp to;
  to.year = 2016;
  EXPECT_EQ(TimeSpanHours(from, to), 0);
}

}  // namespace
}  // namespace EF_Module
