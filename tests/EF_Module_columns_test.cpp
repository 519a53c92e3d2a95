/*
 * Feeds single header lines to the column metadata parsers and checks the returned code, the
 * arrays filled and the shared column count. A line taken returns 1, an unknown keyword 0 and a
 * known keyword without a value -1, while a value that does not read raises an input error. Array
 * length comes from the blank-separated words of the line, and the values are then read by
 * separate rules, so the two can disagree. The later tests run the same kind of lines through the
 * extended records, which hold the general record as tb0cmd.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EF_Module/tb0_column_metadata.h"
#include "ef_test_support.h"

namespace EF_Module {
namespace {

using ef_test::InputErrorOf;
using ef_test::Offer;
using Floats = std::vector<float>;

// googletest builds a new fixture for each test, so arrays and colCount start fresh there but
// carry over from line to line within one test.
class ColumnMetaData : public testing::Test {
 protected:
  ColumnMetaData() { InitTB0ColumnMetaData(columns_); }
  // An input error passes straight through, which the test of fatal values relies on.
  int Line(std::string_view line) { return Offer(ParseTB0ColumnMetaData, columns_, line).result; }

  TB0ColumnMetaData columns_;
};

TEST_F(ColumnMetaData, EachKeywordFillsItsArray) {
  EXPECT_EQ(Line(":ColumnLocationX 1 2 3"), 1);
  EXPECT_EQ(Line(":ColumnLocationY 4 5"), 1);
  EXPECT_EQ(Line(":ColumnLocationX1 6"), 1);
  // The comma makes three values out of two words; the 9 has no entry left and is dropped without
  // an error.
  EXPECT_EQ(Line(":ColumnLocationY1 7,8 9"), 1);
  EXPECT_EQ(Line(":ColumnName a b c"), 1);
  EXPECT_EQ(Line(":ColumClassCount float float"), 1);
  EXPECT_EQ(columns_.colLocX, (Floats{1, 2, 3}));
  EXPECT_EQ(columns_.colLocY, (Floats{4, 5}));
  EXPECT_EQ(columns_.colLocX1, (Floats{6}));
  EXPECT_EQ(columns_.colLocY1, (Floats{7, 8}));  // two words, so two values
  ASSERT_EQ(columns_.colName.size(), 3u);
  EXPECT_EQ(columns_.colName[2], "c");
  ASSERT_EQ(columns_.colType.size(), 2u);
  EXPECT_EQ(columns_.colType[1], "float");
  // Arrays from earlier lines keep their own lengths: colLocX still holds 3 entries here, so
  // colCount is no safe bound for it.
  EXPECT_EQ(columns_.colCount, 2);  // the word count of the last line
}

TEST_F(ColumnMetaData, UnitsResetElevationsUntilAnElevationLine) {
  EXPECT_EQ(Line(":Elevation 245. 80."), 1);
  // Units recreate the elevation array at their own word count, so the two elevations read before
  // are lost; file order matters.
  EXPECT_EQ(Line(":ColumnUnits mm mm mm"), 1);
  EXPECT_EQ(columns_.colCount, 3);
  EXPECT_EQ(columns_.elevation, (Floats{-999.0f, -999.0f, -999.0f}));
  EXPECT_EQ(Line(":Elevation 245. 80. 12"), 1);
  EXPECT_EQ(columns_.elevation, (Floats{245.0f, 80.0f, 12.0f}));
}

TEST_F(ColumnMetaData, WordsAndValuesFollowTheirOwnRules) {
  // A name cell with a blank counts as two columns.
  EXPECT_EQ(Line(":ColumnName OTTAWA CD   no_data"), 1);
  EXPECT_EQ(columns_.colCount, 3);
  ASSERT_EQ(columns_.colName.size(), 3u);
  EXPECT_EQ(columns_.colName[1], "CD");

  // A comma separates values but not words.
  EXPECT_EQ(Line(":ColumnLocationX 1.5,2.5"), 1);
  EXPECT_EQ(columns_.colCount, 1);
  // The 2.5 is dropped, as one word gives one entry.
  EXPECT_EQ(columns_.colLocX, (Floats{1.5f}));

  // Text values are cut to the element width; quoted ones keep their slashes.
  EXPECT_EQ(Line(":ColumnUnits millimetres_per_day 'm/s' m3/s"), 1);
  ASSERT_EQ(columns_.colUnits.size(), 3u);
  // The 19 characters are cut to 16.
  EXPECT_EQ(columns_.colUnits[0].view(), "millimetres_per_");
  EXPECT_EQ(columns_.colUnits[1], "m/s");
  EXPECT_EQ(columns_.colUnits[2], "m3");  // an unquoted value ends at the slash
}

TEST_F(ColumnMetaData, NullValuesAndSlashLeaveEntriesEmpty) {
  EXPECT_EQ(Line(":Elevation 1,,3 4"), 1);  // two words: 1 and a null value
  EXPECT_EQ(columns_.elevation, (Floats{1, 0}));
  // The slash counts as a word, giving three entries, but ends the reading of values, so the last
  // two stay 0.
  EXPECT_EQ(Line(":ColumnLocationY 5 / 7"), 1);
  EXPECT_EQ(columns_.colLocY, (Floats{5, 0, 0}));
}

TEST_F(ColumnMetaData, EmptyValueTextChangesNothing) {
  EXPECT_EQ(Line(":Elevation 245. 80."), 1);
  EXPECT_EQ(Line(":Elevation"), -1);
  // The value text is only read, so a literal will do.
  EXPECT_EQ(ParseTB0ColumnMetaData(columns_, ":elevation", 10, " \t "), -1);
  // The count is still that of the first elevation line.
  EXPECT_EQ(columns_.colCount, 2);
  EXPECT_EQ(columns_.elevation, (Floats{245.0f, 80.0f}));
}

TEST_F(ColumnMetaData, UnknownLinesAreNotRecognised) {
  // These include near misses of accepted keywords, and :Coeff1 and :Value1, which only extended
  // records take.
  for (const char* line : {":ColumnType float float", ":ColumnLocation 1", ":Coeff1 1", ":Value1 1",
                           ":EndColumnMetaData", ":units mm"}) {
    EXPECT_EQ(Line(line), 0) << line;
  }
  EXPECT_EQ(columns_.colCount, 0);
  EXPECT_TRUE(columns_.colType.empty());
}

TEST_F(ColumnMetaData, ValuesThatDoNotReadAreFatalAndChangeNothing) {
  EXPECT_EQ(Line(":ColumnLocationX 1 2"), 1);
  // Words are counted without regard to quotes: 'Bow River' Elbow is three words but two values,
  // and an unclosed quote gives none.
  const struct {
    const char* line;
    const char* report;
  } cases[] = {
      {":ColumnLocationX 1 x", "\":columnlocationx\" value \"x\" of column 2 is not a number"},
      {":Elevation 1 'a b'", "\":elevation\" value \"a b\" of column 2 is not a number"},
      {":ColumnName 'Bow River' Elbow",
       "\":columnname\" value text \"'Bow River' Elbow\" holds 3 words but gives only 2 values"},
      {":ColumnUnits 'mm",
       "\":columnunits\" value text \"'mm\" holds 1 words but gives only 0 values"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InputErrorOf([&] { Line(c.line); }), c.report) << c.line;
  }
  // The failed name line had three words, so a count stored before its values were read would show
  // here.
  EXPECT_EQ(columns_.colCount, 2);
  EXPECT_EQ(columns_.colLocX, (Floats{1, 2}));
  EXPECT_TRUE(columns_.colName.empty());
  // Covers the failed units line too, since units that read would have created elevations.
  EXPECT_TRUE(columns_.elevation.empty());
}

TEST(ExtendedColumns, EachKindTriesItsOwnKeywordsThenTheGeneralOnes) {
  using ef_test::OfferToFresh;
  const std::map<std::string, int (*)(std::string_view)> kinds = {
      {"Flow", OfferToFresh<FlowColumnMetaData, InitFlowColumnMetaData, ParseFlowColumnMetaData>},
      {"Resv", OfferToFresh<ResvColumnMetaData, InitResvColumnMetaData, ParseResvColumnMetaData>},
      {"Div", OfferToFresh<DivColumnMetaData, InitDivColumnMetaData, ParseDivColumnMetaData>},
      {"ResvIn",
       OfferToFresh<ResvInColumnMetaData, InitResvInColumnMetaData, ParseResvInColumnMetaData>},
      {"RAG", OfferToFresh<RAGColumnMetaData, InitRAGColumnMetaData, ParseRAGColumnMetaData>},
      {"Course",
       OfferToFresh<CourseColumnMetaData, InitCourseColumnMetaData, ParseCourseColumnMetaData>},
      {"LVL", OfferToFresh<LVLColumnMetaData, InitLVLColumnMetaData, ParseLVLColumnMetaData>},
  };
  const std::set<std::string> all = {"Flow", "Resv", "Div", "ResvIn", "RAG", "Course", "LVL"};
  const struct {
    const char* line;
    std::set<std::string> recognised_by;
  } cases[] = {
      {":Coeff1 1", {"Flow", "Resv"}},
      {":Coeff4 1 2", {"Flow", "Resv"}},
      {":Coeff5 1", {"Resv"}},
      {":Coeff7 3", {"Resv"}},
      {":Coeff8 1", {}},
      {":Value1 1", {"Flow", "Div", "ResvIn"}},
      {":ColumnUnits m", all},
      {":ColumnName a b c", all},
  };
  // Every kind meets every line, so a keyword accepted by a kind not listed fails as surely as one
  // refused.
  for (const auto& [kind, offer] : kinds) {
    for (const auto& c : cases) {
      EXPECT_EQ(offer(c.line), c.recognised_by.contains(kind) ? 1 : 0) << kind << " " << c.line;
    }
  }
}

TEST(ExtendedColumns, OwnLinesFillTheirArrays) {
  FlowColumnMetaData flow;
  InitFlowColumnMetaData(flow);
  Offer(ParseFlowColumnMetaData, flow, ":Coeff4 1 2");
  Offer(ParseFlowColumnMetaData, flow, ":Value1 3");
  Offer(ParseFlowColumnMetaData, flow, ":ColumnName a b c");
  EXPECT_EQ(flow.colCoeff4, (Floats{1, 2}));
  EXPECT_EQ(flow.colValue1, (Floats{3}));
  EXPECT_EQ(flow.tb0cmd.colCount, 3);

  ResvColumnMetaData resv;
  InitResvColumnMetaData(resv);
  Offer(ParseResvColumnMetaData, resv, ":Coeff5 1 2");
  Offer(ParseResvColumnMetaData, resv, ":Coeff7 3");
  EXPECT_EQ(resv.colCoeff5, (Floats{1, 2}));
  EXPECT_EQ(resv.colCoeff7, (Floats{3}));
  // A kind's own keywords also set the general count: :Coeff5 made it 2, then :Coeff7 made it 1.
  EXPECT_EQ(resv.tb0cmd.colCount, 1);

  DivColumnMetaData div;
  ResvInColumnMetaData resv_in;
  Offer(ParseDivColumnMetaData, div, ":Value1 5");
  Offer(ParseResvInColumnMetaData, resv_in, ":Value1 6 7");
  EXPECT_EQ(div.colValue1, (Floats{5}));
  EXPECT_EQ(resv_in.colValue1, (Floats{6, 7}));

  LVLColumnMetaData lvl;
  Offer(ParseLVLColumnMetaData, lvl, ":ColumnUnits m");
  // The general rule for units also holds when the line arrives through an extended parser.
  EXPECT_EQ(lvl.tb0cmd.elevation, (Floats{-999.0f}));
}

}  // namespace
}  // namespace EF_Module
