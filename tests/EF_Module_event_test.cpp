/*
 * Checks how the lines of an event file fill an EventParam through ParseEventParam. Depending on
 * the keyword, a value becomes a number, a flag of one character or an entry in the numbered list
 * of file names. A line that is taken gives 1 and one without a usable value gives -1, leaving the
 * old value in place. An unknown keyword does not give 0 as in the other header parsers: it prints
 * advice and raises an InputError. The last test sends a complete file through the same path, line
 * by line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EF_Module/event_file.h"
#include "EF_Module/input_error.h"
#include "ef_test_support.h"
#include "test_data.h"

namespace EF_Module {
namespace {

using ef_test::InputErrorOf;
using ef_test::Offer;

class EventFile : public testing::Test {
 protected:
  EventFile() { InitEventParam(event_); }
  int Line(std::string_view line) { return Offer(ParseEventParam, event_, line).result; }
  // Slots are counted from 1 while fileNames is indexed from 0. The slot must be at least 1, since
  // 0 would wrap round in the unsigned subtraction.
  std::string Slot(std::size_t slot) const { return event_.fileNames[slot - 1].str(); }

  EventParam event_;
};

TEST_F(EventFile, NumericKeywords) {
  EXPECT_EQ(event_.deltaT_report, 1);
  const char* lines[] = {":year 2016",
                         ":month 4",
                         ":day 1",
                         ":hour 6",
                         ":deltat_report 24",
                         ":spinupevents 2",
                         ":noeventstofollow 3",
                         ":rainconvfactor 2.5",
                         ":hoursraindata 8784",
                         ":disaggregate 1e-1"};
  // One value is written with an exponent: "1e-1" has to read as exactly the float 0.1f, because
  // the comparison below allows no tolerance.
  for (const char* line : lines) EXPECT_EQ(Line(line), 1) << line;
  EXPECT_EQ(event_.year, 2016);
  EXPECT_EQ(event_.month, 4);
  EXPECT_EQ(event_.day, 1);
  EXPECT_EQ(event_.hour, 6);
  EXPECT_EQ(event_.deltaT_report, 24);
  EXPECT_EQ(event_.spinupEvents, 2);
  EXPECT_EQ(event_.noEventsToFollow, 3);
  EXPECT_EQ(event_.rainConvFactor, 2.5f);
  EXPECT_EQ(event_.hoursRainData, 8784.0f);
  EXPECT_EQ(event_.disaggregate, 0.1f);

  EXPECT_EQ(Line(":year"), -1);
  EXPECT_EQ(event_.year, 2016);
  // A value that is present but malformed raises an error, unlike the missing value above, which
  // is just refused.
  EXPECT_EQ(InputErrorOf([&] { Line(":hour 6.5"); }), "\":hour\" value \"6.5\" is not an integer");
  EXPECT_EQ(InputErrorOf([&] { Line(":tempscalefactor one"); }),
            "\":tempscalefactor\" value \"one\" is not a number");
}

TEST_F(EventFile, FlagsKeepTheirFirstCharacterAsWritten) {
  EXPECT_EQ(Line(":snwflg yes"), 1);
  EXPECT_EQ(Line(":iceflg Y"), 1);
  EXPECT_EQ(Line(":hdrflg 1"), 1);
  EXPECT_EQ(event_.snwflg.view(), "y");
  EXPECT_EQ(event_.iceflg.view(), "Y");
  EXPECT_EQ(event_.hdrflg.view(), "1");
  EXPECT_EQ(Line(":snwflg"), -1);
  EXPECT_EQ(event_.snwflg.view(), "y");
}

TEST_F(EventFile, KenueFlagAlsoSetsEnsimFlag) {
  // The copying goes one way: :kenueflg writes both flags and :ensimflg its own alone. When both
  // lines occur, :ensimflg therefore has to come second to have a value of its own.
  EXPECT_EQ(Line(":kenueflg n"), 1);
  EXPECT_EQ(event_.kenueflg.view(), "n");
  EXPECT_EQ(event_.ensimflg.view(), "n");
  EXPECT_EQ(Line(":ensimflg y"), 1);
  EXPECT_EQ(event_.kenueflg.view(), "n");
  EXPECT_EQ(event_.ensimflg.view(), "y");
}

TEST_F(EventFile, FileNamesGoToTheirSlots) {
  const struct {
    const char* line;
    std::size_t slot;
    const char* stored;
  } cases[] = {
      {":basinfilename ../basin/bsnm_shd.r2c", 1, "bsnm_shd.r2c"},
      {":parfilename bow_par.csv", 2, "bow_par.csv"},
      {":pointdatalocations stations.xyz", 3, "stations.xyz"},
      {":pointprecip ..\\raing\\20160101_rag.tb0", 5, "..\\raing\\20160101_rag.tb0"},
      {":pointprecip ../raing/20160101_rag.tb0", 5, ".."},  // a text value ends at a slash
      {":griddedrunoff runoff.r2c", 31, "runoff.r2c"},
      {":griddedrecharge recharge.r2c", 32, "recharge.r2c"},
      {":observedlakelevel lakes.tb0", 53, "lakes.tb0"},
      {":flowinit flow_init.r2c", 55, "flow_init.r2c"},
      {":griddedwindspd wind.r2c", 58, "wind.r2c"},
      {":climatenormalsdiff normals.r2c", 60, "normals.r2c"},
      {":griddeddailydifference diff.r2c", 62, "diff.r2c"},
  };
  // The first row loses its directory, so "../basin/bsnm_shd.r2c" is stored as "bsnm_shd.r2c". The
  // :pointprecip rows are read as plain text values: backslashes pass through whole, but a forward
  // slash ends the value and leaves "..".
  for (const auto& c : cases) {
    EXPECT_EQ(Line(c.line), 1) << c.line;
    EXPECT_EQ(Slot(c.slot), c.stored) << c.line;
  }
  // A slot holds 60 characters, so the last 10 of these 70 are dropped and the line is still
  // accepted.
  EXPECT_EQ(Line(":pointtemps " + std::string(70, 'a')), 1);
  EXPECT_EQ(Slot(14), std::string(60, 'a'));
}

TEST_F(EventFile, WindFilesAreAcceptedButNotStored) {
  // The copy lets the whole list be compared afterwards, which would reveal a wind file name
  // written to a wrong slot.
  const EventParam before = event_;
  EXPECT_EQ(Line(":griddedwind wind.r2c"), 1);
  EXPECT_EQ(Line(":pointwind wind.tb0"), 1);
  EXPECT_EQ(Line(":pointwind"), -1);
  EXPECT_EQ(event_.fileNames, before.fileNames);
}

TEST_F(EventFile, RootOnlyNamesNeedSomethingLeft) {
  event_.fileNames[0] = "kept";
  // Nothing is left once everything up to the last slash is removed, so the line is refused just
  // like one without a value.
  EXPECT_EQ(Line(":basinfilename ///"), -1);
  EXPECT_EQ(Line(":basinfilename"), -1);
  EXPECT_EQ(Slot(1), "kept");
}

TEST_F(EventFile, UnknownKeywordExplainsAndAborts) {
  testing::internal::CaptureStdout();
  // InputErrorOf catches the error, so the capture started above can still be ended on the next
  // line. The printed keyword is in lower case because Offer converted it.
  const std::string report = InputErrorOf([&] { Line(":FileType tb0"); });
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(report, "Program aborted in EF_module @ 2763");
  EXPECT_EQ(printed,
            "\n"
            " :filetype\n"
            " This key word is not recognized\n"
            " Please update this program\n"
            " to the latest version\n"
            "\n"
            " If this exec is an older version & you would\n"
            " like to use it on a newer event file that has\n"
            " keywords that have been added since this exec\n"
            " was built, please edit the event files to\n"
            " delete these unrecognized lines\n"
            " !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n"
            "\n");

  for (const char* line : {":YEAR 2016", "", ":pointwinds x", ":deltat 24"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(InputErrorOf([&] {
                std::string rest = "2016";
                // The parser is called directly to keep ":YEAR" in upper case. The whole text is
                // passed as the keyword, so ":deltat 24" is looked up with its number included.
                ParseEventParam(event_, line, static_cast<int>(std::string_view(line).size()),
                                rest);
              }),
              "Program aborted in EF_module @ 2763")
        << line;
    // The output itself is not needed, but the capture has to be ended before the next round can
    // start another.
    testing::internal::GetCapturedStdout();
  }
}

// Reads a complete event file as a program does: every line split into keyword and
// rest, the keyword lower-cased, and offered to ParseEventParam.
TEST(EventFileAcceptance, ReadsACompleteEventFile) {
  std::ifstream file(test_data::Path("spring_2016.evt"));
  ASSERT_TRUE(file.is_open());
  EventParam event;
  InitEventParam(event);
  std::string line;
  int lines = 0;
  while (std::getline(file, line)) {
    // Even a blank line would abort here as an unknown keyword, so the file has to consist of
    // keyword lines with values. The count after the loop guards against a file that was cut
    // short.
    ASSERT_EQ(Offer(ParseEventParam, event, line).result, 1) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 55);
  EXPECT_EQ(event.year, 2016);
  EXPECT_EQ(event.month, 4);
  EXPECT_EQ(event.deltaT_report, 24);
  EXPECT_EQ(event.noEventsToFollow, 0);
  EXPECT_EQ(event.intSoilMoisture, 0.25f);
  EXPECT_EQ(event.hoursFlowData, 8784.0f);
  EXPECT_EQ(event.snwflg.view(), "y");
  EXPECT_EQ(event.kenueflg.view(), "y");
  EXPECT_EQ(event.ensimflg.view(), "n");  // its own line comes after ":kenueflg"
  EXPECT_EQ(event.fileNames[0], "bow_shd.r2c");
  EXPECT_EQ(event.fileNames[1], "bow_par.csv");
  EXPECT_EQ(event.fileNames[4], "..\\raing\\20160101_rag.tb0");
  EXPECT_EQ(event.fileNames[9], "radcl");
  EXPECT_EQ(event.fileNames[5], "strfw\\20160101_str.tb0");
  EXPECT_EQ(event.fileNames[13], "tempg\\20160101_tag.tb0");
  EXPECT_EQ(event.fileNames[21], "");  // slot 22 is never written
  EXPECT_EQ(event.fileNames[61], "diff.r2c");
}

}  // namespace
}  // namespace EF_Module
