/*
 * Checks the reading of tb0 headers, first by single lines and then on a whole file. A line enters
 * at the parser of one kind, goes on to the common tb0 level and from there to the coordinate and
 * EnSim levels until one of them claims it. Offer shows the outcome as 1, 0 or -1, and a value
 * that does not read as its type is a fatal input error. The file test rebuilds the same outcomes
 * from the lists that ReadTB0File returns, then checks the stored fields and the column data.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "EF_Module.h"
#include "ef_test_support.h"
#include "test_data.h"

namespace EF_Module {
namespace {

using ef_test::InputErrorOf;
using ef_test::Offer;

TEST(TB0Header, OwnKeywordsComeFirst) {
  TB0Param header;
  InitTB0Param(header);
  EXPECT_EQ(Offer(ParseTB0Param, header, ":DeltaT 24").result, 1);
  EXPECT_EQ(Offer(ParseTB0Param, header, ":UnitConversion 1.0000000").result, 1);
  EXPECT_EQ(Offer(ParseTB0Param, header, ":Name daily_precip_of_the_whole_province").result, 1);
  EXPECT_EQ(header.deltaT, 24);
  EXPECT_EQ(header.unitConversion, 1.0f);
  // The field holds 30 characters. The 34 of the given name are cut to fit, and the line still
  // counts as taken.
  EXPECT_EQ(header.name.view(), "daily_precip_of_the_whole_prov");
  EXPECT_EQ(header.ensim.name, "Unknown");  // the EnSim level never sees ":name"
}

TEST(TB0Header, MissingValueKeepsField) {
  TB0Param header;
  InitTB0Param(header);
  // A keyword without a value is refused and its field keeps the default. The same holds when a
  // lower level owns the keyword, as with ":Projection" below.
  EXPECT_EQ(Offer(ParseTB0Param, header, ":DeltaT").result, -1);
  EXPECT_EQ(header.deltaT, 0);
  EXPECT_EQ(Offer(ParseTB0Param, header, ":Projection").result, -1);
  EXPECT_EQ(header.coordSys.projection, "Cartesian");
}

TEST(TB0Header, ValuesThatDoNotReadAreFatal) {
  // A flow header is used because its parser reaches both its own integer field and those of the
  // tb0 level.
  FlowParam header;
  InitFlowParam(header);
  const struct {
    const char* line;
    const char* report;
  } cases[] = {
      {":DeltaT 24.0", "\":deltat\" value \"24.0\" is not an integer"},
      {":DeltaT 1e2", "\":deltat\" value \"1e2\" is not an integer"},
      {":RoutingDeltaT one", "\":routingdeltat\" value \"one\" is not an integer"},
      {":UnitConversion 1.0.0", "\":unitconversion\" value \"1.0.0\" is not a number"},
      {":UnitConversion nan", "\":unitconversion\" value \"nan\" is not a number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InputErrorOf([&] { Offer(ParseFlowParam, header, c.line); }), c.report);
  }
  // The error is raised before the field is written, so both integers still have their initial
  // zero.
  EXPECT_EQ(header.tb0.deltaT, 0);
  EXPECT_EQ(header.routingDeltaT, 0);
}

TEST(TB0Header, EachKindReachesTheCommonLevels) {
  using ef_test::OfferToFresh;
  // Every kind's parser on a fresh record of its kind, for one line.
  const std::map<std::string, int (*)(std::string_view)> kinds = {
      {"Temp2", OfferToFresh<Temp2Param, InitTemp2Param, ParseTemp2Param>},
      {"RAG", OfferToFresh<RAGParam, InitRAGParam, ParseRAGParam>},
      {"Resv", OfferToFresh<ResvParam, InitResvParam, ParseResvParam>},
      {"ResvIn", OfferToFresh<ResvInParam, InitResvInParam, ParseResvInParam>},
      {"Div", OfferToFresh<DivParam, InitDivParam, ParseDivParam>},
      {"Course", OfferToFresh<CourseParam, InitCourseParam, ParseCourseParam>},
      {"LVL", OfferToFresh<LVLParam, InitLVLParam, ParseLVLParam>},
      {"Flow", OfferToFresh<FlowParam, InitFlowParam, ParseFlowParam>},
  };
  // The value 7 reads as a number and as text, so one value fits every keyword. ":FillFlag" and
  // ":RoutingDeltaT" are known to the flow parser alone. ":StartDate" and ":ColumnUnits" give 0
  // for every kind, as they are not header fields and have readers of their own.
  const struct {
    const char* line;
    int result;       // for every kind but Flow
    int flow_result;  // for Flow
  } cases[] = {
      {":DeltaT 7", 1, 1},      {":Projection 7", 1, 1}, {":WrittenBy 7", 1, 1},
      {":StartDate 7", 0, 0},   {":FillFlag 7", 0, 1},   {":RoutingDeltaT 7", 0, 1},
      {":ColumnUnits 7", 0, 0}, {"# 7", 0, 0},
  };
  for (const auto& [kind, offer] : kinds) {
    for (const auto& c : cases) {
      // Each call works on a new record, so neither the order of the lines nor an earlier result
      // can affect the outcome.
      EXPECT_EQ(offer(c.line), kind == "Flow" ? c.flow_result : c.result) << kind << " " << c.line;
    }
  }
}

TEST(FlowHeader, StoresRoutingStepAndFillFlag) {
  FlowParam header;
  InitFlowParam(header);
  EXPECT_EQ(Offer(ParseFlowParam, header, ":RoutingDeltaT 1").result, 1);
  EXPECT_EQ(Offer(ParseFlowParam, header, ":FillFlag yes").result, 1);
  EXPECT_EQ(Offer(ParseFlowParam, header, ":DeltaT 6").result, 1);
  EXPECT_EQ(header.routingDeltaT, 1);
  // The flag is two characters wide, so "yes" is stored as "ye"; code that tests it should not
  // compare with the whole word.
  EXPECT_EQ(header.fillFlag.view(), "ye");
  EXPECT_EQ(header.tb0.deltaT, 6);
}

// The result of each keyword line of the tb0 file at `path` as ReadTB0File offers them to
// the parsers, by line number (1 taken, 0 unrecognised, -1 refused), and the file read.
std::map<int, int> ResultsOfLines(const std::string& path, TB0File& read) {
  std::ifstream file(path);
  EXPECT_TRUE(file.is_open()) << path;
  read = ReadTB0File(file);
  std::map<int, int> results;
  // The three lists are merged by line number. Were a number in more than one, the later list
  // would win, with a refusal last.
  for (const HeaderLine& line : read.taken) results[line.number] = 1;
  for (const NumberedLine& line : read.notes.unrecognised) results[line.number] = 0;
  for (const NumberedLine& line : read.notes.rejected) results[line.number] = -1;
  return results;
}

TEST(TB0Header, ReadsTheConverterPrecipitationFile) {
  TB0File read;
  const std::map<int, int> results = ResultsOfLines(test_data::Path("converter_precip.tb0"), read);
  const TB0Param& header = read.header;
  const TB0ColumnMetaData& columns = read.columns;

  // Every keyword line but the source file and the column type line is taken (the start
  // date and time by the start parser); the column block's own lines go to no parser.
  const std::map<int, int> expected = {
      {2, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {12, 0}, {14, 1}, {16, 1}, {17, 1}, {19, 1},
      {20, 1}, {22, 1}, {23, 1}, {26, 1}, {27, 0}, {28, 1}, {29, 1}, {30, 1}, {31, 1},
  };
  // Comparing the whole maps also catches a line that is missing from all three lists and one that
  // should not be there.
  EXPECT_EQ(results, expected);
  // The header must end at its closing keyword, not because the stream ran out.
  EXPECT_EQ(read.headerEnd, HeaderReader::End::kEndHeader);
  EXPECT_EQ(read.headerLines, 33);
  EXPECT_EQ(read.series.start.year, 2013);
  // The file has three data lines, and each has a time because the start date and a step of 24
  // hours were both read.
  ASSERT_EQ(read.series.times.size(), 3u);
  EXPECT_TRUE(read.notes.messages.empty());

  EXPECT_EQ(header.ensim.fileType, "tb0");
  EXPECT_EQ(header.ensim.fileFormat, 0);
  EXPECT_EQ(header.ensim.application, "EnSimHydrologic");
  EXPECT_EQ(header.ensim.version, "2.1.23");
  EXPECT_EQ(header.ensim.writtenBy, "Quarn.exe");
  EXPECT_EQ(header.ensim.creationDate, "2016-05-28");
  EXPECT_EQ(header.ensim.dataType, "Unknown");  // written only as a comment
  EXPECT_EQ(header.ensim.name, "Unknown");
  EXPECT_EQ(header.ensim.attCount, 0);
  EXPECT_EQ(header.name, "daily_precip");
  EXPECT_EQ(header.coordSys.projection, "LATLONG");
  EXPECT_TRUE(IsLatLong(header.coordSys.projection));
  EXPECT_EQ(header.coordSys.ellipsoid, "WGS84");
  // The zone keeps its initial zero, since a LATLONG header such as this one gives none.
  EXPECT_EQ(header.coordSys.zone, 0);
  EXPECT_EQ(header.unitConversion, 1.0f);
  EXPECT_EQ(header.deltaT, 24);

  EXPECT_EQ(columns.colCount, 2);
  ASSERT_EQ(columns.colUnits.size(), 2u);
  EXPECT_EQ(columns.colUnits[0], "mm");
  EXPECT_EQ(columns.colUnits[1], "mm");
  EXPECT_TRUE(columns.colType.empty());  // ":ColumnType" is not a keyword of the library
  ASSERT_EQ(columns.colName.size(), 2u);
  EXPECT_EQ(columns.colName[0], "KEMPTVILL");
  EXPECT_EQ(columns.colName[1], "no_data");
  // Entry i of every column vector describes the same column: KEMPTVILL, at index 0, has -75.6333
  // here, 45.0167 in colLocY and 98 as its elevation.
  EXPECT_EQ(columns.colLocX, (std::vector<float>{-75.6333f, 0.0f}));
  EXPECT_EQ(columns.colLocY, (std::vector<float>{45.0167f, -89.9f}));
  EXPECT_EQ(columns.elevation, (std::vector<float>{98.0f, 0.0f}));
  // A column vector gets its size from its own header line. Without one it stays empty and is not
  // filled with colCount zeros, so check the size before indexing.
  EXPECT_TRUE(columns.colLocX1.empty());
  EXPECT_TRUE(columns.colLocY1.empty());
}

}  // namespace
}  // namespace EF_Module
