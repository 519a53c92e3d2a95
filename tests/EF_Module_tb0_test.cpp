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
  EXPECT_EQ(header.name.view(), "daily_precip_of_the_whole_prov");
  EXPECT_EQ(header.ensim.name, "Unknown");  // the EnSim level never sees ":name"
}

TEST(TB0Header, MissingValueKeepsField) {
  TB0Param header;
  InitTB0Param(header);
  EXPECT_EQ(Offer(ParseTB0Param, header, ":DeltaT").result, -1);
  EXPECT_EQ(header.deltaT, 0);
  EXPECT_EQ(Offer(ParseTB0Param, header, ":Projection").result, -1);
  EXPECT_EQ(header.coordSys.projection, "Cartesian");
}

TEST(TB0Header, ValuesThatDoNotReadAreFatal) {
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
  EXPECT_EQ(header.fillFlag.view(), "ye");
  EXPECT_EQ(header.tb0.deltaT, 6);
}

// Reads the header of `path` as a program reading a tb0 file does, and returns the
// result of each keyword line by its line number (from 1).
std::map<int, int> ReadTB0Header(const std::string& path, TB0Param& header,
                                 TB0ColumnMetaData& columns) {
  std::ifstream file(path);
  EXPECT_TRUE(file.is_open()) << path;
  std::map<int, int> results;
  bool in_columns = false;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string keyword;
    std::string rest;
    if (EF_ParseUtilities::SplitLine(line, keyword, rest) == 0) continue;
    EF_ParseUtilities::ToLowerCase(keyword);
    const int keyLen = static_cast<int>(keyword.size());
    if (keyword == ":endheader") break;
    if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
      in_columns = keyword == ":columnmetadata";
      continue;
    }
    results[number] = in_columns ? ParseTB0ColumnMetaData(columns, keyword, keyLen, rest)
                                 : ParseTB0Param(header, keyword, keyLen, rest);
  }
  return results;
}

TEST(TB0Header, ReadsTheConverterPrecipitationFile) {
  TB0Param header;
  TB0ColumnMetaData columns;
  InitTB0Param(header);
  InitTB0ColumnMetaData(columns);
  const std::map<int, int> results =
      ReadTB0Header(test_data::Path("converter_precip.tb0"), header, columns);

  // Every line but the comments, the source file, the start date and time and the
  // column type line is taken.
  const std::map<int, int> expected = {
      {1, 0},  {2, 1},  {3, 0},  {4, 0},  {5, 0},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 0},
      {11, 0}, {12, 0}, {13, 0}, {14, 1}, {15, 0}, {16, 1}, {17, 1}, {18, 0}, {19, 0}, {20, 0},
      {21, 0}, {22, 1}, {23, 1}, {24, 0}, {26, 1}, {27, 0}, {28, 1}, {29, 1}, {30, 1}, {31, 1},
  };
  EXPECT_EQ(results, expected);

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
  EXPECT_EQ(columns.colLocX, (std::vector<float>{-75.6333f, 0.0f}));
  EXPECT_EQ(columns.colLocY, (std::vector<float>{45.0167f, -89.9f}));
  EXPECT_EQ(columns.elevation, (std::vector<float>{98.0f, 0.0f}));
  EXPECT_TRUE(columns.colLocX1.empty());
  EXPECT_TRUE(columns.colLocY1.empty());
}

}  // namespace
}  // namespace EF_Module
