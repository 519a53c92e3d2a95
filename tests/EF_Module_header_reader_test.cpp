/*
 * Drives the header reader, the error type and the message sinks of EF_Module, then the
 * whole-header readers built on them. String streams stand in for files: Walk collects the keyword
 * lines a HeaderReader hands out, and Rest shows where it left the stream. SetMessageSink changes
 * state that outlasts a test, so the tests that set a sink put the former one back. Line numbers
 * tie the parts together: a header's line count plus one is the first line number given to the
 * data reader, and errors and notes carry such numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "EF_Module.h"
#include "ef_test_support.h"

namespace EF_Module {
namespace {

// Every keyword line Next gives, as "number|keyword|value|text".
std::vector<std::string> Walk(HeaderReader& reader) {
  std::vector<std::string> lines;
  HeaderLine line;
  while (reader.Next(line)) {
    lines.push_back(std::to_string(line.number) + "|" + line.keyword + "|" + line.value + "|" +
                    line.text);
  }
  return lines;
}

// The iterator takes characters straight from the stream's buffer, so blanks and line ends survive
// and the exact stopping place can be compared.
std::string Rest(std::istream& file) {
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(HeaderReader, GivesKeywordLinesUpToTheEndOfTheHeader) {
  const struct {
    std::string file;
    std::vector<std::string> lines;
    HeaderReader::End end;
    int lines_read;
    std::string rest;  // what the stream holds after the walk
  } cases[] = {
      {"#comment\r\n:FileType tb0  ASCII\r\n\r\n\t:DeltaT 24\r\n:EndHeader\r\n# data\r\n1.0\r\n",
       {"2|:filetype|tb0  ASCII|:FileType tb0  ASCII", "4|:deltat|24|\t:DeltaT 24"},
       HeaderReader::End::kEndHeader,
       5,
       "# data\r\n1.0\r\n"},
      // Data straight after the keyword lines: the first data line is left unread.
      {":Name \"rain gauge\"\n   1.0 2.0\n3.0\n",
       {"1|:name|\"rain gauge\"|:Name \"rain gauge\""},
       HeaderReader::End::kOtherLine,
       1,
       "   1.0 2.0\n3.0\n"},
      {"\n# only comments\n:UnitConversion 1.0",
       {"3|:unitconversion|1.0|:UnitConversion 1.0"},
       HeaderReader::End::kEndOfFile,
       3,
       ""},
      {"  :endHEADER  \n:DeltaT 1\n", {}, HeaderReader::End::kEndHeader, 1, ":DeltaT 1\n"},
      {"", {}, HeaderReader::End::kEndOfFile, 0, ""},
  };
  for (const auto& c : cases) {
    std::istringstream file(c.file);
    HeaderReader reader(file);
    EXPECT_EQ(Walk(reader), c.lines) << c.file;
    EXPECT_EQ(reader.end(), c.end) << c.file;
    EXPECT_EQ(reader.LinesRead(), c.lines_read) << c.file;
    HeaderLine untouched{7, "k", "v", "t"};
    EXPECT_FALSE(reader.Next(untouched));  // stays at the end, changing nothing
    EXPECT_EQ(untouched.number, 7);
    file.clear();
    EXPECT_EQ(Rest(file), c.rest) << c.file;
  }
}

// A stream over a text that cannot seek, as a pipe.
class PipeBuffer : public std::streambuf {
 public:
  // The get area points into text_, so it is set once that member exists, and not from the
  // parameter, which has been moved from. The seek functions inherited from std::streambuf fail,
  // which is what makes this a pipe.
  explicit PipeBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

// Without :EndHeader the reader learns that the header is over only by reading "1.0", and here it
// cannot step back before it. So that line counts as read, giving 2 where a seekable stream would
// give 1.
TEST(HeaderReader, OnAStreamThatCannotSeekTheLineOfAnotherKindIsConsumedAndCounted) {
  PipeBuffer pipe(":Name x\n1.0\n2.0\n");
  std::istream file(&pipe);
  HeaderReader reader(file);
  EXPECT_EQ(Walk(reader), (std::vector<std::string>{"1|:name|x|:Name x"}));
  EXPECT_EQ(reader.end(), HeaderReader::End::kOtherLine);
  EXPECT_EQ(reader.LinesRead(), 2);  // the stream stands at line 3
  EXPECT_EQ(Rest(file), "2.0\n");
}

TEST(HeaderReader, TakesTheLineOfAnotherKindWithTheHeaderWhenAsked) {
  // As GoToStartOfData: the stream then stands at the line after it.
  std::istringstream file(":Name x\n   1.0 2.0\n3.0\n");
  HeaderReader reader(file, HeaderReader::OtherLine::kTake);
  EXPECT_EQ(Walk(reader), (std::vector<std::string>{"1|:name|x|:Name x"}));
  EXPECT_EQ(reader.end(), HeaderReader::End::kOtherLine);
  EXPECT_EQ(reader.LinesRead(), 2);
  EXPECT_EQ(Rest(file), "3.0\n");
}

TEST(HeaderReader, ReadsFromWhereTheStreamStands) {
  std::istringstream file("data before\n:DeltaT 6\n:EndHeader\n");
  std::string skipped;
  std::getline(file, skipped);
  HeaderReader reader(file);
  HeaderLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.number, 1);  // counted from where the reader started
  EXPECT_EQ(line.keyword, ":deltat");
}

TEST(InputError, CarriesTheLineWhereKnown) {
  EXPECT_EQ(InputError("no line").line(), 0);
  EXPECT_EQ(InputError(std::string("line 12: bad"), 12).line(), 12);

  // The data reader gives the line of the file at fault.
  TB0Series series;
  InitTB0Series(series);
  // The last argument of ReadTB0Data is the line number of the first data line. From 40, the blank
  // line is 41 and still counted, so "3.0", one value where two columns are wanted, is at 42.
  std::istringstream data("1.0 2.0\n\n3.0\n");
  try {
    ReadTB0Data(series, 2, 24, data, 40);
    FAIL() << "a short data line is fatal";
  } catch (const InputError& error) {
    EXPECT_EQ(error.line(), 42);
    EXPECT_EQ(std::string(error.what()), "line 42: 1 value for 2 columns: \"3.0\"");
  }
}

TEST(MessageSink, TakesTheLibraryMessagesUntilRestored) {
  std::vector<std::string> taken;
  // SetMessageSink returns the sink it replaces, an empty one meaning standard output. The lambda
  // refers to a local vector, so it must not stay installed after the test.
  const MessageSink before =
      SetMessageSink([&taken](std::string_view line) { taken.emplace_back(line); });
  EXPECT_FALSE(before);  // standard output is the default
  TB0Param tb0;
  InitTB0Param(tb0);
  const std::string printed =
      ef_test::Printed([&] { ef_test::Offer(ParseTB0Param, tb0, ":FileType r2c ASCII"); });
  EXPECT_EQ(printed, "");
  ASSERT_EQ(taken.size(), 2u);  // one call per line, without its line end
  EXPECT_EQ(taken[0], "ERROR in file: ");
  EXPECT_EQ(taken[1].rfind("Expected: TB0 Found: r2c ", 0), 0u) << taken[1];

  EXPECT_TRUE(SetMessageSink({}));  // gives back the sink, restores standard output
  EXPECT_EQ(ef_test::Printed([&] { ef_test::Offer(ParseTB0Param, tb0, ":FileType r2c ASCII"); }),
            taken[0] + "\n" + taken[1] + "\n");
}

TEST(MessageCapture, TakesTheMessagesOfItsLifetimeAndRestoresTheSinkBefore) {
  std::vector<std::string> outer_lines;
  const MessageSink before =
      SetMessageSink([&outer_lines](std::string_view line) { outer_lines.emplace_back(line); });
  TB0Param tb0;
  InitTB0Param(tb0);
  {
    // Captures nest: while inner lives it gets the messages and outer gets none, so outer ends up
    // with the two lines of the second Offer alone. The inner scope closes first, which hands the
    // messages back to outer.
    MessageCapture outer;
    {
      MessageCapture inner;
      ef_test::Offer(ParseTB0Param, tb0, ":FileType r2c ASCII");
      EXPECT_EQ(inner.Take().size(), 2u);
      EXPECT_TRUE(inner.Take().empty());  // taken once
    }
    ef_test::Offer(ParseTB0Param, tb0, ":FileType r2c ASCII");
    const std::vector<std::string> lines = outer.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ERROR in file: ");
  }
  EXPECT_TRUE(outer_lines.empty());
  ef_test::Offer(ParseTB0Param, tb0, ":FileType r2c ASCII");
  EXPECT_EQ(outer_lines.size(), 2u);  // the sink before the captures again
  SetMessageSink(before);
}

// A tb0 file with something of every kind of note, in CR LF lines.
constexpr std::string_view kNotedTb0 =
    "# notes\r\n"
    ":FileType r2c ASCII\r\n"         // 2: the library's message, refused
    ":DeltaT 6\r\n"                   // 3
    ":Bogus 1\r\n"                    // 4: unrecognised
    ":StartDate 2016/02/28\r\n"       // 5: the start parser's
    ":Projection\r\n"                 // 6: refused, no value
    ":ColumnMetaData\r\n"             // 7
    "   :ColumnName a b\r\n"          // 8
    "   :ColumnType float float\r\n"  // 9: unrecognised
    ":EndColumnMetaData\r\n"          // 10
    ":EndHeader\r\n"                  // 11
    "1 2\r\n"
    "3 4\r\n";

std::vector<std::string> Texts(const std::vector<NumberedLine>& lines) {
  std::vector<std::string> texts;
  for (const NumberedLine& line : lines)
    texts.push_back(std::to_string(line.number) + "|" + line.text);
  return texts;
}

TEST(ReadTB0File, ReadsHeaderColumnsSeriesAndNotes) {
  std::istringstream file{std::string(kNotedTb0)};
  const TB0File read = ReadTB0File(file);
  EXPECT_EQ(read.header.deltaT, 6);
  EXPECT_EQ(read.columns.colCount, 2);
  // Values are stored by column: the data lines "1 2" and "3 4" give {1, 3} and {2, 4}.
  EXPECT_EQ(read.series.values, (std::vector<std::vector<float>>{{1, 3}, {2, 4}}));
  ASSERT_EQ(read.series.times.size(), 2u);
  EXPECT_EQ(read.series.times[1].hour, 6);
  EXPECT_EQ(Texts(read.notes.unrecognised),
            (std::vector<std::string>{"4|:Bogus 1", "9|   :ColumnType float float"}));
  EXPECT_EQ(Texts(read.notes.rejected),
            (std::vector<std::string>{"2|:FileType r2c ASCII", "6|:Projection"}));
  ASSERT_EQ(read.notes.messages.size(), 2u);
  EXPECT_EQ(read.notes.messages[0].number, 2);
  EXPECT_EQ(read.notes.messages[0].text, "ERROR in file: ");
  std::vector<int> taken;
  for (const HeaderLine& line : read.taken) taken.push_back(line.number);
  EXPECT_EQ(taken, (std::vector<int>{3, 5, 8}));
  EXPECT_EQ(read.headerEnd, HeaderReader::End::kEndHeader);
  EXPECT_EQ(read.headerLines, 11);
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(ReadTB0File, AnErrorNamesItsLineAndKeepsWhatCameBefore) {
  // Header errors give their line through line() alone, while the data reader also writes it into
  // the text. The long data line has 300 characters, of which the report quotes the first 200 and
  // then "...".
  const struct {
    const char* what;
    std::string text;
    int line;
    std::string report;
  } cases[] = {
      {"value", ":DeltaT 6\n:Bogus\n:UnitConversion x\n", 3,
       "\":unitconversion\" value \"x\" is not a number"},
      {"long header line", ":DeltaT 6\n:Bogus\n:Name " + std::string(40'000, 'n') + "\n", 3,
       ":name line of more than 32768 characters: the header's lines are read up to 32768"},
      {"long data line",
       ":DeltaT 6\n:Bogus\n:ColumnMetaData\n:ColumnName a\n:EndColumnMetaData\n:EndHeader\n" +
           Repeated("1 ", 150) + "\n",
       7, "line 7: 150 values for 1 column: \"" + Repeated("1 ", 100) + "...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream file(c.text);
    TB0File read;
    try {
      ReadTB0Header(file, read);
      // Makes data errors count from the top of the file: six header lines put the first data line
      // at 7. The first two cases throw before this call.
      ReadTB0Data(read.series, read.columns.colCount, read.header.deltaT, file,
                  read.headerLines + 1);
      ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
      EXPECT_EQ(error.line(), c.line);
      EXPECT_EQ(error.what(), c.report);
    }
    EXPECT_EQ(read.header.deltaT, 6);
    EXPECT_EQ(Texts(read.notes.unrecognised), (std::vector<std::string>{"2|:Bogus"}));
  }
}

TEST(ReadR2CHeader, ReadsTheHeaderAndLeavesTheStreamAtTheData) {
  std::istringstream file(
      ":FileType r2c ASCII\n:xCount 2\n:yCount 1\n:AttributeUnits mm\n:AttributeName 1 A\n"
      ":AttributeUnits \"deg C\"\n:AttributeName x B\n:EndHeader\n1 2\n");
  const R2CFile read = ReadR2CHeader(file);
  EXPECT_EQ(read.header.xCount, 2);
  EXPECT_EQ(read.header.ensim.attCount, 1);
  ASSERT_EQ(read.attributeUnits.size(), 2u);
  EXPECT_EQ(read.attributeUnits[0].after, 0);
  EXPECT_EQ(read.attributeUnits[0].units, "mm");
  EXPECT_EQ(read.attributeUnits[1].number, 6);
  EXPECT_EQ(read.attributeUnits[1].after, 1);
  EXPECT_EQ(read.attributeUnits[1].units, "deg C");
  EXPECT_EQ(Texts(read.notes.unrecognised),
            (std::vector<std::string>{"4|:AttributeUnits mm", "6|:AttributeUnits \"deg C\""}));
  EXPECT_EQ(Texts(read.notes.messages),
            (std::vector<std::string>{"7|Read 'x' but expected a number"}));
  std::string data;
  std::getline(file, data);
  EXPECT_EQ(data, "1 2");
  EXPECT_EQ(read.headerLines, 8);
}

TEST(GridsFitCharacters, AValueTakesACharacterAndASeparator) {
  // n values need at least 2n - 1 characters, the last one needing no separator: 4 fit in 7, 8 in
  // 15. An overflowing product must be refused, not wrapped: 2^40 x 2^40 x 1000 has only zeros in
  // its low 64 bits, which would pass as no values at all.
  const struct {
    std::int64_t columns, rows, grids;
    std::uintmax_t characters;
    bool fits;
  } cases[] = {
      {2, 2, 1, 7, true},  // "1 2\n3 4"
      {2, 2, 1, 6, false},
      {2, 2, 2, 15, true},
      {2, 2, 2, 14, false},
      {0, 5, 1, 0, true},  // nothing to read
      {5, 5, 0, 0, true},
      {std::int64_t{1} << 40, std::int64_t{1} << 40, 1000, UINTMAX_MAX, false},
      {1, 1, 1, UINTMAX_MAX, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridsFitCharacters(c.columns, c.rows, c.grids, c.characters), c.fits)
        << c.columns << " x " << c.rows << " x " << c.grids << " in " << c.characters;
  }
  // The same rule turned round: half the characters, rounded up. For UINTMAX_MAX, adding 1 before
  // halving would wrap to 0.
  EXPECT_EQ(ValuesRoom(7), 4u);
  EXPECT_EQ(ValuesRoom(UINTMAX_MAX), UINTMAX_MAX / 2 + 1);
}

}  // namespace
}  // namespace EF_Module
