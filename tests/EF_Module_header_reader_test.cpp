#include <gtest/gtest.h>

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
  explicit PipeBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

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

}  // namespace
}  // namespace EF_Module
