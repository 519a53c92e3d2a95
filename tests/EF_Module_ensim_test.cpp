/*
 * Checks how single header lines end up in the fields of an R2C or TB0 record, for the general
 * keywords and for the coordinate system. A test hands a raw line to Offer, which runs it through
 * the parser, and then looks at both the result and the record. A result of 1 means the keyword
 * was taken, 0 that it is unknown and -1 that it was refused. A value that cannot be converted
 * raises an InputError instead, whose text InputErrorOf returns. Lines offered within a test build
 * on the same record, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "EF_Module/ensim_header.h"
#include "ef_test_support.h"

namespace EF_Module {
namespace {

using ef_test::InputErrorOf;
using ef_test::Offer;
using ef_test::Printed;

class EnSimHeader : public testing::Test {
 protected:
  // The Init calls give the fields known starting values, such as the name "Unknown", which later
  // tests use to show that a refused line stored nothing.
  EnSimHeader() {
    InitR2CParam(r2c_);
    InitTB0Param(tb0_);
  }
  ef_test::Offered R2C(std::string_view line) { return Offer(ParseEnSimParam, r2c_, line); }
  ef_test::Offered TB0(std::string_view line) { return Offer(ParseEnSimParamTB0, tb0_, line); }

  R2CParam r2c_;
  TB0Param tb0_;
};

TEST_F(EnSimHeader, StoresTextKeywordsFirstWordOnly) {
  using Field = std::string_view (*)(const EnSimParam&);
  // A lambda without captures converts to the plain function pointer Field, so one table can serve
  // several text fields. The last row shows a length limit: of 20 digits, :Version keeps the first
  // 16.
  const struct {
    const char* line;
    Field field;
    const char* stored;
  } cases[] = {
      {":Name Bow River", [](const EnSimParam& e) { return e.name.trimmed(); }, "Bow"},
      {":Application   EnSimHydrologic",
       [](const EnSimParam& e) { return e.application.trimmed(); }, "EnSimHydrologic"},
      {":WrittenBy Quarn.exe", [](const EnSimParam& e) { return e.writtenBy.trimmed(); },
       "Quarn.exe"},
      {":CreationDate 2016-06-05 01:46",
       [](const EnSimParam& e) { return e.creationDate.trimmed(); }, "2016-06-05"},
      // A text value ends at a slash, at a comma, and at a blank inside double quotes.
      {":DataType Time/Series", [](const EnSimParam& e) { return e.dataType.trimmed(); }, "Time"},
      {":Application x,y", [](const EnSimParam& e) { return e.application.trimmed(); }, "x"},
      {":Version \"2.1.23 beta\"", [](const EnSimParam& e) { return e.version.trimmed(); },
       "2.1.23"},
      {":Version 'beta'", [](const EnSimParam& e) { return e.version.trimmed(); }, "beta"},
      {":Version 12345678901234567890", [](const EnSimParam& e) { return e.version.trimmed(); },
       "1234567890123456"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(R2C(c.line).result, 1) << c.line;
    EXPECT_EQ(c.field(r2c_.ensim), c.stored) << c.line;
  }
}

TEST_F(EnSimHeader, FileTypeSetsTypeAndFormat) {
  // The type word is taken off the front of the value and the remainder is handed back, here
  // "ASCII EnSim 1.0". That remainder begins with the format word, stored as 0 for ASCII and 1 for
  // Binary.
  const ef_test::Offered offered = R2C(":FileType r2c ASCII EnSim 1.0");
  EXPECT_EQ(offered.result, 1);
  EXPECT_EQ(offered.subString, "ASCII EnSim 1.0");
  EXPECT_EQ(r2c_.ensim.fileType, "r2c");
  EXPECT_EQ(r2c_.ensim.fileFormat, 0);

  EXPECT_EQ(R2C(":FileType r2c Binary").result, 1);
  EXPECT_EQ(r2c_.ensim.fileFormat, 1);
  EXPECT_EQ(TB0(":FileType tb0  ASCII  EnSim 1.0").result, 1);
  EXPECT_EQ(tb0_.ensim.fileType, "tb0");
}

TEST_F(EnSimHeader, FileTypeRejectsOtherTypesWithMessage) {
  std::string printed = Printed([&] { EXPECT_EQ(R2C(":FileType R2C ASCII").result, -1); });
  // The found word is padded with blanks to 128 characters: 3 letters and 125 blanks here, 13 and
  // 115 for "r2c_grid_file" below.
  EXPECT_EQ(printed, "ERROR in file: \nExpected: r2c Found: R2C" + std::string(125, ' ') + "\n");
  EXPECT_EQ(r2c_.ensim.fileType, "R2C");  // stored before the test

  printed = Printed([&] { EXPECT_EQ(R2C(":FileType tb0 ASCII").result, -1); });
  EXPECT_EQ(printed, "ERROR in file: \nExpected: r2c Found: tb0" + std::string(125, ' ') + "\n");

  printed = Printed([&] { EXPECT_EQ(TB0(":FileType r2c_grid_file ASCII").result, -1); });
  EXPECT_EQ(printed,
            "ERROR in file: \nExpected: TB0 Found: r2c_grid_file" + std::string(115, ' ') + "\n");
  // The field holds 8 characters, so the stored type is cut although the message shows the whole
  // word.
  EXPECT_EQ(tb0_.ensim.fileType.view(), "r2c_grid");
}

TEST_F(EnSimHeader, FileTypeWithoutValidFormat) {
  // 7 is neither of the two format numbers, so finding it again below proves that a refused line
  // leaves the format alone.
  r2c_.ensim.fileFormat = 7;
  std::string printed = Printed([&] { EXPECT_EQ(R2C(":FileType r2c").result, -1); });
  EXPECT_EQ(printed, "");
  EXPECT_EQ(r2c_.ensim.fileType, "r2c");

  printed = Printed([&] { EXPECT_EQ(R2C(":FileType r2c text").result, -1); });
  EXPECT_EQ(printed, " Stopped: invalid file format\n");
  EXPECT_EQ(r2c_.ensim.fileFormat, 7);

  EXPECT_EQ(R2C(":FileType").result, -1);
}

TEST_F(EnSimHeader, AttributeNamesFillEntriesInLineOrder) {
  // The number in the line is stored but does not choose the position: 7 comes first and lands in
  // attList[0], and 2 follows in attList[1].
  EXPECT_EQ(R2C(":AttributeName 7 Rain").result, 1);
  EXPECT_EQ(R2C(":AttributeName 2 Temperature").result, 1);
  EXPECT_EQ(r2c_.ensim.attCount, 2);
  EXPECT_EQ(r2c_.ensim.attList[0].index, 7);
  EXPECT_EQ(r2c_.ensim.attList[0].name, "Rain");
  EXPECT_EQ(r2c_.ensim.attList[1].index, 2);
  EXPECT_EQ(r2c_.ensim.attList[1].name, "Temperature");
}

TEST_F(EnSimHeader, AttributeNameFaults) {
  std::string printed = Printed([&] { EXPECT_EQ(R2C(":AttributeName Rain 1").result, -1); });
  EXPECT_EQ(printed, "Read 'Rain' but expected a number\n");
  EXPECT_EQ(r2c_.ensim.attCount, 0);

  // The old name makes it visible that a line without a name still sets the index but leaves the
  // name as it was.
  r2c_.ensim.attList[0].name = "Old";
  const ef_test::Offered no_name = R2C(":AttributeName 3");
  EXPECT_EQ(no_name.result, -1);
  EXPECT_EQ(r2c_.ensim.attCount, 1);  // the entry stays counted
  EXPECT_EQ(r2c_.ensim.attList[0].index, 3);
  EXPECT_EQ(r2c_.ensim.attList[0].name, "Old");

  EXPECT_EQ(R2C(":AttributeName").result, -1);
  EXPECT_EQ(r2c_.ensim.attCount, 1);

  // Passes the number test but does not read as an integer.
  EXPECT_EQ(InputErrorOf([&] { R2C(":AttributeName 1.5 Rain"); }),
            "\":attributename\" value \"1.5\" is not an integer");
  EXPECT_EQ(r2c_.ensim.attCount, 1);
}

TEST_F(EnSimHeader, AttributeListHoldsAThousandEntries) {
  for (int i = 1; i <= 1000; ++i) {
    ASSERT_EQ(R2C(":AttributeName " + std::to_string(i) + " A").result, 1);
  }
  // The last entry is attList[999], so one more line is refused without a message and the count
  // stays at 1000.
  const std::string printed =
      Printed([&] { EXPECT_EQ(R2C(":AttributeName 1001 Extra").result, -1); });
  EXPECT_EQ(printed, "");
  EXPECT_EQ(r2c_.ensim.attCount, 1000);
  EXPECT_EQ(r2c_.ensim.attList[999].index, 1000);

  r2c_.ensim.attCount = -1;  // a count that points outside the list takes nothing
  EXPECT_EQ(R2C(":AttributeName 1 A").result, -1);
}

TEST_F(EnSimHeader, UnknownAndCutKeywordsAreNotRecognised) {
  for (const char* line : {":units mm", ":ZONE 17", ":Nam Bow", ":Names Bow", "#:Name Bow"}) {
    EXPECT_EQ(R2C(line).result, 0) << line;
  }
  // Upper case reaches the parser only when the caller does not lower-case.
  std::string rest = "Bow";
  // These calls go straight to the parser because Offer would lower-case the keyword and supply
  // its length. They can share one rest because storing a text value does not use it up.
  EXPECT_EQ(ParseEnSimParam(r2c_, ":NAME", 5, rest), 0);
  // Only the first keyLen characters count; trailing blanks do not.
  EXPECT_EQ(ParseEnSimParam(r2c_, ":name   ", 8, rest), 1);
  EXPECT_EQ(ParseEnSimParam(r2c_, ":namexyz", 5, rest), 1);
  // A length of 4 leaves ":nam", which is unknown. A length beyond the text acts as the full
  // length, and a negative one matches no keyword.
  EXPECT_EQ(ParseEnSimParam(r2c_, ":name", 4, rest), 0);
  EXPECT_EQ(ParseEnSimParam(r2c_, ":name", 99, rest), 1);
  EXPECT_EQ(ParseEnSimParam(r2c_, ":name", -3, rest), 0);
  EXPECT_EQ(r2c_.ensim.name, "Bow");
}

TEST_F(EnSimHeader, MissingOrEmptyValueWordIsRejected) {
  for (const char* line : {":Name", ":Name   ", ":Name \"\"", ":Name \"   \" x"}) {
    EXPECT_EQ(R2C(line).result, -1) << line;
  }
  EXPECT_EQ(r2c_.ensim.name, "Unknown");
}

TEST_F(EnSimHeader, TextValueWithUnclosedQuoteIsFatal) {
  // The word ends at the blank, which leaves '2.1 with its quote open. In 'beta' the quote closes
  // within the word, so that value is accepted.
  EXPECT_EQ(InputErrorOf([&] { R2C(":Version '2.1 beta'"); }),
            "\":version\" value \"'2.1\" opens a quote that it does not close");
  EXPECT_EQ(r2c_.ensim.version, "Unknown");
}

TEST(CoordSysHeader, StoresProjectionEllipsoidZone) {
  R2CParam r2c;
  InitR2CParam(r2c);
  EXPECT_EQ(Offer(ParseCoordSysParam, r2c, ":Projection UTM").result, 1);
  EXPECT_EQ(Offer(ParseCoordSysParam, r2c, ":Ellipsoid WGS84").result, 1);
  EXPECT_EQ(Offer(ParseCoordSysParam, r2c, ":Zone 17").result, 1);
  EXPECT_EQ(r2c.coordSys.projection, "UTM");
  EXPECT_EQ(r2c.coordSys.ellipsoid, "WGS84");
  EXPECT_EQ(r2c.coordSys.zone, 17);
  EXPECT_EQ(Offer(ParseCoordSysParam, r2c, ":Projection a_very_long_projection").result, 1);
  EXPECT_EQ(r2c.coordSys.projection.view(), "a_very_long_");

  TB0Param tb0;
  InitTB0Param(tb0);
  EXPECT_EQ(Offer(ParseCoordSysParamTB0, tb0, ":Projection").result, -1);
  EXPECT_EQ(tb0.coordSys.projection, "Cartesian");
  EXPECT_EQ(Offer(ParseCoordSysParamTB0, tb0, ":Projection LATLONG").result, 1);
  EXPECT_EQ(tb0.coordSys.projection, "LATLONG");
  EXPECT_EQ(Offer(ParseCoordSysParamTB0, tb0, ":units mm").result, 0);
  // The comma counts as a value that is present but empty, so the line is accepted, whereas
  // :Projection with nothing behind it gave -1.
  EXPECT_EQ(Offer(ParseCoordSysParamTB0, tb0, ":Zone ,").result, 1);  // a null value
  EXPECT_EQ(tb0.coordSys.zone, 0);
  EXPECT_EQ(ParseCoordSysParamTB0(tb0, ":zone", 5, "12"), 1);  // the value text is only read
  EXPECT_EQ(tb0.coordSys.zone, 12);
}

TEST(CoordSysHeader, ZoneThatIsNotAnIntegerIsFatal) {
  R2CParam r2c;
  InitR2CParam(r2c);
  const struct {
    const char* line;
    const char* report;
  } cases[] = {
      {":Zone 17T", "\":zone\" value \"17T\" is not an integer"},
      {":Zone 17.0", "\":zone\" value \"17.0\" is not an integer"},
      {":Zone 99999999999", "\":zone\" value \"99999999999\" is not an integer"},
      {":Zone '17'", "\":zone\" value \"'17'\" is not an integer"},
  };
  // A trailing letter, a decimal point, a number too large for an int and quotes are each fatal.
  // The rows share one record, so the zone of 0 after the loop shows that no part was stored, such
  // as the 17 of "17T".
  for (const auto& c : cases) {
    EXPECT_EQ(InputErrorOf([&] { Offer(ParseCoordSysParam, r2c, c.line); }), c.report);
  }
  EXPECT_EQ(r2c.coordSys.zone, 0);
}

}  // namespace
}  // namespace EF_Module
