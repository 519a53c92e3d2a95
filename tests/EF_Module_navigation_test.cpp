/*
 * Pins down how EF_Module recognises file names, skips a header, counts data lines and loads
 * attribute grids from a stream. The functions share the stream's position: GoToStartOfData leaves
 * it at the data, NextLine shows where that is, and LoadAttributeData reads on from there, one
 * attribute's grid after the other. CountDataLinesAfterHeader runs to the end instead, so a stream
 * has to be rewound before its grids are read. Much of the checking concerns odd input, such as
 * short rows, negative counts and texts that are not numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EF_Module/navigation.h"
#include "ef_test_support.h"
#include "test_data.h"

namespace EF_Module {
namespace {

using Floats = std::vector<float>;

// The ending is compared without regard to case and after dropping trailing blanks, and needs no
// dot before it, as "xr2c" shows. In the last case the first 256 characters are all "a", so the
// ending lies beyond what is looked at.
TEST(FileNames, TellTypeByEnding) {
  const struct {
    std::string name;
    bool r2c;
    bool tb0;
  } cases[] = {
      {"rain.R2C", true, false},
      {"xr2c", true, false},
      {"rain.r2c.bak", false, false},
      {"r2", false, false},
      {"", false, false},
      {"flow.tb0   ", false, true},
      {"FLOW.TB0", false, true},
      {"r2c.tb0", false, true},
      {"rain.r2c ", true, false},
      {std::string(300, 'a') + ".r2c", false, false},  // only the first 256 characters count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFileTypeR2C(c.name), c.r2c) << c.name;
    EXPECT_EQ(IsFileTypeTB0(c.name), c.tb0) << c.name;
  }
}

TEST(GetBoolean, FirstLetterDecides) {
  for (const char* yes : {"Yes", "TRUE", "t", "yellow", "y"}) EXPECT_TRUE(GetBoolean(yes)) << yes;
  // Nothing is trimmed or read as a number: " yes" fails on its leading blank, and "1" and "on"
  // start with neither t nor y.
  for (const char* no : {"no", "false", "1", "on", " yes", ""}) EXPECT_FALSE(GetBoolean(no)) << no;
}

std::string NextLine(std::istream& file) {
  std::string line;
  std::getline(file, line);
  return line;
}

TEST(GoToStartOfData, StopsAfterEndHeaderInAnyForm) {
  std::ifstream file(test_data::Path("header_crlf.tb0"), std::ios::binary);
  ASSERT_TRUE(file.is_open());
  GoToStartOfData(file);
  EXPECT_EQ(NextLine(file), "\r");  // the blank line right after ":EndHeader"

  std::istringstream comment_next(":a 1\n:ENDHEADER\n# not data\n1 2\n");
  GoToStartOfData(comment_next);
  EXPECT_EQ(NextLine(comment_next), "# not data");
}

// The header's end shows only when a line of another kind has been read, and that line is not
// given back. The first data row is therefore lost to whoever reads next.
TEST(GoToStartOfData, ConsumesFirstDataLineWithoutEndHeader) {
  std::ifstream file(test_data::Path("no_end_header.tb0"));
  ASSERT_TRUE(file.is_open());
  GoToStartOfData(file);
  EXPECT_EQ(NextLine(file), "2.0 3.0");
}

TEST(GoToStartOfData, ReadsAtLeastOneLineAndStopsAtTheEnd) {
  std::istringstream data_first("1 2\n3 4\n");
  GoToStartOfData(data_first);
  EXPECT_EQ(NextLine(data_first), "3 4");

  std::istringstream header_only("# c\n:a 1\n\n");
  GoToStartOfData(header_only);
  EXPECT_TRUE(header_only.eof());

  std::istringstream empty("");
  GoToStartOfData(empty);
  EXPECT_TRUE(empty.eof());

  // ":endheaders" and ":end" are keyword lines like any other.
  std::istringstream near_misses(":endheaders\n:end header\n7\n8\n");
  // Both near misses pass as keyword lines, so the search goes on to "7", which ends the header
  // and is consumed.
  GoToStartOfData(near_misses);
  EXPECT_EQ(NextLine(near_misses), "8");
}

TEST(CountDataLinesAfterHeader, SkipsBlankAndCommentLines) {
  std::ifstream with_end(test_data::Path("header_crlf.tb0"), std::ios::binary);
  EXPECT_EQ(CountDataLinesAfterHeader(with_end), 3);
  EXPECT_TRUE(with_end.eof());

  std::ifstream without_end(test_data::Path("no_end_header.tb0"));
  EXPECT_EQ(CountDataLinesAfterHeader(without_end), 2);  // its first data line is consumed

  // A line is looked at up to its 256th character only.
  std::istringstream long_blank(":endHeader\n" + std::string(256, ' ') + "5\n6\n");
  // The 5 is the 257th character of its line, so the line passes for blank and only "6" is
  // counted.
  EXPECT_EQ(CountDataLinesAfterHeader(long_blank), 1);
}

class AttributeData : public testing::Test {
 protected:
  AttributeData() {
    InitR2CParam(header_);
    header_.ensim.attCount = 2;
  }
  // Attributes are numbered from 1 in these tests, as in the file format, while attList is indexed
  // from 0.
  const Floats& Val(int attribute) { return header_.ensim.attList[attribute - 1].val; }

  R2CParam header_;
};

TEST_F(AttributeData, AttributesFollowOneAnother) {
  std::istringstream file("1 2 3\n4 5 6\n7 8 9\n10 11 12\n");
  LoadAttributeData(header_, 3, 2, file);
  EXPECT_EQ(Val(1), (Floats{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Val(2), (Floats{7, 8, 9, 10, 11, 12}));
}

// A row takes as many lines as it needs and then drops the rest of its last line. In the first
// text 4 5 6 are dropped and row two is 7 8 9. In the second, row one finds its 3 on the third
// line, drops "4 5", and row two starts at "6,7,8".
TEST_F(AttributeData, EachRowStartsOnANewLine) {
  header_.ensim.attCount = 1;
  std::istringstream extra("1 2 3 4 5 6\n7 8 9\n");
  LoadAttributeData(header_, 3, 2, extra);
  EXPECT_EQ(Val(1), (Floats{1, 2, 3, 7, 8, 9}));

  std::istringstream continued("1 2\n\n3 4 5\n6,7,8\n");
  LoadAttributeData(header_, 3, 2, continued);
  EXPECT_EQ(Val(1), (Floats{1, 2, 3, 6, 7, 8}));
}

TEST_F(AttributeData, FailedReadsEndTheirRowOnly) {
  header_.ensim.attCount = 1;
  std::istringstream file("1 x 3\n4 5 6\n");
  LoadAttributeData(header_, 3, 2, file);
  EXPECT_EQ(Val(1), (Floats{1, 0, 0, 4, 5, 6}));

  std::istringstream slash_and_null("1 / 3\n4,,6\r\n");
  LoadAttributeData(header_, 3, 2, slash_and_null);
  EXPECT_EQ(Val(1), (Floats{1, 0, 0, 4, 0, 6}));

  // Blanks fill the room that 12 values need: the file still ends before them.
  std::istringstream short_file("1 2 3\n4" + std::string(16, ' ') + "\n");
  header_.ensim.attCount = 2;
  LoadAttributeData(header_, 3, 2, short_file);
  EXPECT_EQ(Val(1), (Floats{1, 2, 3, 4, 0, 0}));
  // An attribute the file never reaches still gets its full size, filled with zeros.
  EXPECT_EQ(Val(2), (Floats(6, 0.0f)));
}

// The noting read: a value that is not a number is counted and skipped, the others land
// in their cells; the first is named with its line, counted over rows that go on to
// further lines; an early end is noted and leaves the rest 0.0 as LoadAttributeData does.
TEST_F(AttributeData, TheNotingReadSkipsAndNamesValuesThatAreNotNumbers) {
  const struct {
    const char* text;
    Floats values;
    std::int64_t unread;
    std::int64_t first_line;
    const char* first_value;
    bool ended_early;
  } cases[] = {
      {"1 2 3\n4 5 6\n", {1, 2, 3, 4, 5, 6}, 0, 0, "", false},
      {"1 x 3\n4 5 6\n", {1, 0, 3, 4, 5, 6}, 1, 20, "x", false},
      {"1 2\n3\n4 nan 6\n", {1, 2, 3, 4, 0, 6}, 1, 22, "nan", false},
      {"1 2 3\n12x.5 5 0,25\n", {1, 2, 3, 0, 5, 0}, 1, 21, "12x.5", false},
      {"1 / 3\n4,,6\n", {1, 0, 0, 4, 0, 6}, 0, 0, "", false},
      {"inf 2 3\n4 -nan\n", {0, 2, 3, 4, 0, 0}, 2, 20, "inf", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    header_.ensim.attCount = 1;
    std::istringstream file(c.text);
    const GridValueFaults faults = LoadAttributeDataNoting(header_, 3, 2, file, 20);
    EXPECT_EQ(Val(1), c.values);
    EXPECT_EQ(faults.unread, c.unread);
    EXPECT_EQ(faults.firstLine, c.first_line);
    EXPECT_EQ(faults.firstValue, c.first_value);
    EXPECT_EQ(faults.endedEarly, c.ended_early);
  }
}

TEST_F(AttributeData, SizesAndCountsAtTheirLimits) {
  header_.ensim.attList[0].val = {9, 9};
  header_.ensim.attCount = 0;
  std::istringstream untouched("1 2\n");
  LoadAttributeData(header_, 1, 1, untouched);
  EXPECT_EQ(Val(1), (Floats{9, 9}));
  EXPECT_EQ(NextLine(untouched), "1 2");

  header_.ensim.attCount = 1;
  std::istringstream no_columns("a\nb\nc\n");
  LoadAttributeData(header_, 0, 2, no_columns);  // each row still takes its line
  EXPECT_TRUE(Val(1).empty());
  EXPECT_EQ(NextLine(no_columns), "c");

  // The size is the product of the counts: -3 x -2 gives 6 entries but no row to read.
  std::istringstream negative("1 2 3 4 5 6\n");
  LoadAttributeData(header_, -3, -2, negative);
  EXPECT_EQ(Val(1), (Floats(6, 0.0f)));
  EXPECT_EQ(NextLine(negative), "1 2 3 4 5 6");
  std::istringstream one_negative("1 2 3 4 5 6\n");
  LoadAttributeData(header_, 3, -2, one_negative);
  EXPECT_TRUE(Val(1).empty());

  header_.ensim.attCount = -5;
  std::istringstream ignored("1\n");
  LoadAttributeData(header_, 1, 1, ignored);
  EXPECT_EQ(NextLine(ignored), "1");
}

TEST_F(AttributeData, OnlyGridsAboveTheSizeLimitAreFatal) {
  // A file that ends inside the last grid, or holds nothing at all, keeps what it has.
  std::istringstream truncated("1 2 3\n4 5 6\n7 8 9\n1 2\n");
  LoadAttributeData(header_, 3, 2, truncated);
  EXPECT_EQ(Val(1), (Floats{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Val(2), (Floats{7, 8, 9, 1, 2, 0}));
  std::istringstream empty("");
  LoadAttributeData(header_, -3, -2, empty);
  EXPECT_EQ(Val(2), (Floats(6, 0.0f)));

  // The limit of 268435456 is 2^28, which 16384 x 16385 passes by a single row. Two negative
  // counts give a positive product, 400000000 here, and are refused as well. The product needs
  // more than 32 bits: the low 32 bits of 2147483647 squared are just 1, which would slip under
  // the limit.
  const struct {
    int columns;
    int rows;
    std::string report;
  } cases[] = {
      {16384, 16385,
       "grids of 16384 columns x 16385 rows for 2 attributes: more than 268435456 values per "
       "grid"},
      {-20000, -20000,
       "grids of -20000 columns x -20000 rows for 2 attributes: more than 268435456 values per "
       "grid"},
      {2147483647, 2147483647,
       "grids of 2147483647 columns x 2147483647 rows for 2 attributes: more than 268435456 "
       "values per grid"},
  };
  for (const auto& c : cases) {
    header_.ensim.attList[0].val = {9};
    std::istringstream file("1 2 3\n");
    EXPECT_EQ(ef_test::InputErrorOf([&] { LoadAttributeData(header_, c.columns, c.rows, file); }),
              c.report);
    EXPECT_EQ(Val(1), (Floats{9}));  // nothing touched
  }
}

}  // namespace
}  // namespace EF_Module
