/*
 * Runs the line splitting, word counting, text clean-up and day-number functions of
 * EF_ParseUtilities on small inputs and compares results and outputs exactly. Larger groups of
 * inputs sit in a local table that one loop walks, with the input added to the failure message so
 * that a failing row can be found. Where it matters whether a function writes an output or leaves
 * it alone, the output is filled with a marker text first. The tests share no state, so they may
 * run in any order.
 */
#include "EF_ParseUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace EF_ParseUtilities {
namespace {

TEST(SplitLine, SplitsKeywordFromRest) {
  const struct {
    std::string line;
    int pieces;
    const char* first;
    const char* rest;
  } cases[] = {
      {":Projection   LATLONG", 2, ":Projection", "LATLONG"},
      {" \t :Projection\tLATLONG  ", 2, ":Projection", "LATLONG"},
      {":EndHeader", 1, ":EndHeader", ""},
      {":FileType tb0  ASCII  EnSim 1.0", 2, ":FileType", "tb0  ASCII  EnSim 1.0"},
      {"\"Bow River\" at Banff", 2, "Bow River", "at Banff"},
      {"\"2016/06/05 01:00:00.000\"", 1, "2016/06/05 01:00:00.000", ""},
      {"\"\"", 1, "", ""},
      {"\"a\"b", 2, "a", "b"},
      {"a \"b c\"", 2, "a", "\"b c\""},  // quotes after the first item mean nothing
      // An opening quote never closed becomes a blank that starts the first piece.
      {"\"Bow River", 2, " Bow", "River"},
      {"\"Bow", 1, " Bow", ""},
      {"\" Bow", 2, "", "Bow"},
      // Found by fuzzing: a lone quote leaves an empty first piece, not a blank one.
      {"\"", 1, "", ""},
      {" \t\"  ", 1, "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start as "old", so an expected empty text proves that SplitLine cleared it:
    // ":EndHeader" gives one piece and must still overwrite rest.
    std::string first = "old";
    std::string rest = "old";
    EXPECT_EQ(SplitLine(c.line, first, rest), c.pieces) << c.line;
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(rest, c.rest) << c.line;
  }
}

// A result of 0 means nothing was written, so a caller that reuses its strings still holds the
// previous line's pieces and has to test the result first. A lone quote differs: it returns 1 and
// empties both outputs.
TEST(SplitLine, BlankLineLeavesOutputs) {
  for (const std::string line : {"", "   ", "\t \t"}) {
    std::string first = "keep1";
    std::string rest = "keep2";
    EXPECT_EQ(SplitLine(line, first, rest), 0);
    EXPECT_EQ(first, "keep1");
    EXPECT_EQ(rest, "keep2");
  }
}

TEST(SplitLine, OutputMayAliasInput) {
  std::string word;
  std::string text = "a b c";
  // The input is also the output for the rest, which lets a caller peel words off one string; an
  // output written before the input is fully read would spoil "b c".
  EXPECT_EQ(SplitLine(text, word, text), 2);
  EXPECT_EQ(word, "a");
  EXPECT_EQ(text, "b c");
}

TEST(SplitLine, LooksAtFirst32768CharactersOnly) {
  const std::string line = std::string(kLineWorkLength - 1, 'x') + " y";
  std::string first;
  std::string rest;
  // The y lies beyond the limit; were the whole line read, the result would be 2 and rest would be
  // "y".
  EXPECT_EQ(SplitLine(line, first, rest), 1);  // the blank is the first character cut off
  EXPECT_EQ(first.size(), kLineWorkLength - 1);
  EXPECT_EQ(rest, "");
}

// Quotes do not group here, unlike in SplitLine: "'a b' c" is three words. A comma does not
// separate, so "1.5,2.5" is one.
TEST(CountWords, CountsRunsBetweenBlanksAndTabs) {
  const struct {
    std::string line;
    int words;
  } cases[] = {
      {"  a  b\tc ", 3}, {"", 0}, {" \t ", 0}, {"1.5,2.5", 1}, {"'a b' c", 3}, {"mm mm", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(CountWords(c.line), c.words) << c.line;
  EXPECT_EQ(CountWords(std::string(kLineWorkLength, 'x') + " y"), 1);
}

// The root is what follows the last slash or character 28, once outer blanks are dropped. A
// backslash does not separate, so a path written with backslashes comes back whole.
TEST(ExtractFileNameRoot, KeepsLastPathPart) {
  const struct {
    std::string path;
    const char* root;
  } cases[] = {
      {"data/run1/flow.tb0", "flow.tb0"},
      {"flow.tb0", "flow.tb0"},
      {"..\\raing\\rag.tb0", "..\\raing\\rag.tb0"},
      {"  a/b c/d.r2c  ", "d.r2c"},
      {std::string("a") + char{28} + "b.r2c", "b.r2c"},
  };
  for (const auto& c : cases) {
    std::string root;
    EXPECT_EQ(ExtractFileNameRoot(c.path, root), 1) << c.path;
    EXPECT_EQ(root, c.root) << c.path;
  }
  for (const std::string path : {"", "  ", "///", " / "}) {
    std::string root = "keep";
    EXPECT_EQ(ExtractFileNameRoot(path, root), 0) << path;
    EXPECT_EQ(root, "keep");
  }
}

// These functions edit the text in place and return true when a character changed, so a second
// call on the result returns false.
TEST(TextNormalisers, ReportWhetherTheyChangedSomething) {
  std::string text = "ABC xyz";
  EXPECT_TRUE(ToLowerCase(text));
  EXPECT_EQ(text, "abc xyz");
  EXPECT_FALSE(ToLowerCase(text));
  std::string accented = "\xC3\x89t\xC3\xA9";  // letters beyond A to Z stay
  EXPECT_FALSE(ToLowerCase(accented));

  std::string tabs = "a\tb\t";
  EXPECT_TRUE(Detab(tabs));
  EXPECT_EQ(tabs, "a b ");
  EXPECT_FALSE(Detab(tabs));

  // The two characters replaced are the separators ExtractFileNameRoot cuts at; the backslash
  // stays here too.
  std::string path = std::string("a/b") + char{28} + "c\\d";
  EXPECT_TRUE(Deslash(path));
  EXPECT_EQ(path, "a b c\\d");
  EXPECT_FALSE(Deslash(path));
}

// Digits, signs and points pass in any arrangement, as do trailing blanks, so "", "1-2" and "+."
// count as numbers while "1.2e3" does not. True therefore does not promise that the text converts
// to a value.
TEST(IsNumber, TestsCharactersOnly) {
  const struct {
    std::string text;
    bool number;
  } cases[] = {
      {"-12.5", true}, {"12", true},     {"12   ", true}, {"", true},
      {"   ", true},   {"1-2", true},    {"+.", true},    {"12 5", false},
      {" 12", false},  {"1.2e3", false}, {"Rain", false}, {"1,2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(DayNumbers, ConvertBothWays) {
  const struct {
    std::int32_t year, month, day, number;
  } cases[] = {
      {2000, 1, 1, 2451545}, {1970, 1, 1, 2440588}, {2016, 2, 29, 2457448},
      {1900, 3, 1, 2415080}, {-4713, 11, 24, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JDate(c.year, c.month, c.day), c.number) << c.year << "-" << c.month;
    std::int32_t y = 0, m = 0, d = 0;
    GDate(c.number, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
  // The differences pin the leap-year rule: 2016 and 2000 have a February 29 in between, while
  // 1900, divisible by 100 but not by 400, has none.
  EXPECT_EQ(JDate(2016, 3, 1) - JDate(2016, 2, 28), 2);
  EXPECT_EQ(JDate(1900, 3, 1) - JDate(1900, 2, 28), 1);
  EXPECT_EQ(JDate(2000, 3, 1) - JDate(2000, 2, 28), 2);
  // Dates outside the calendar give the arithmetic result without a check.
  EXPECT_EQ(JDate(2016, 1, 32), JDate(2016, 2, 1));
  EXPECT_EQ(JDate(2016, 13, 1), JDate(2017, 1, 1));
  EXPECT_EQ(JDate(2016, 1, 0), JDate(2015, 12, 31));
}

TEST(DayNumbers, ExtremeInputsDoNotOverflow) {
  // The formulas run in 64 bits: a result beyond the 32-bit range wraps around (the day
  // numbers below are 851864191944 and -851860750284 before they wrap).
  EXPECT_EQ(JDate(INT32_MAX, INT32_MAX, INT32_MAX), 1460667336);
  // Both results are off by 198 times 2^32, which is 850403524608: 851864191944 less that is
  // 1460667336, and -851860750284 plus that is -1457225676.
  EXPECT_EQ(JDate(INT32_MIN, INT32_MIN, INT32_MIN), -1457225676);
  const struct {
    std::int32_t number, year, month, day;
  } cases[] = {
      {INT32_MAX, 5874898, 6, 3},  // the last day number is a calendar date
      {INT32_MIN, -5884322, -6, -16},
  };
  for (const auto& c : cases) {
    std::int32_t y = 0, m = 0, d = 0;
    GDate(c.number, y, m, d);
    EXPECT_EQ(y, c.year) << c.number;
    EXPECT_EQ(m, c.month) << c.number;
    EXPECT_EQ(d, c.day) << c.number;
  }
  // The upper end also converts back to its day number. The lower end gives month -6 and day -16,
  // which is no calendar date, so it is checked one way.
  EXPECT_EQ(JDate(5874898, 6, 3), INT32_MAX);
}

}  // namespace
}  // namespace EF_ParseUtilities
