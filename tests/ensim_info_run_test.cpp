// End-to-end runs of the ensim-info binary on small files: each file kind, the listing
// of lines no parser took or a parser refused, fatal input errors, files that cannot be
// opened, the options, and valid JSON whatever bytes a file holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_data.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // keeps the keys in the order the report writes them
using program_run::ProgramRun;
using program_run::ScratchDir;

// Each call starts a separate run, so status, standard output and standard error in the result
// belong to these arguments alone. ENSIM_INFO_PATH has to come from the build as a macro naming
// the binary under test.
ProgramRun EnsimInfo(const std::vector<std::string>& arguments) {
  return program_run::Run(ENSIM_INFO_PATH, arguments);
}

// The report of a --json run; fails the test unless standard output is valid JSON in
// which no object names a key twice (a parsed object would keep only one of them).
Json Report(const ProgramRun& run) {
  // Works as a stack: the last set belongs to the innermost open object. Arrays add nothing to it,
  // because a key always belongs to the nearest enclosing object. The same key in two different
  // objects is therefore accepted, such as "name" in the header and again in its "ensim" object.
  std::vector<std::set<std::string>> open_objects;  // the keys read so far in each
  const Json::parser_callback_t no_key_twice = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      open_objects.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      // Dropping the finished object's set makes the enclosing object current again, so a key that
      // follows a nested object is still compared with the keys that came before it.
      open_objects.pop_back();
    } else if (event == Json::parse_event_t::key &&
               !open_objects.back().insert(parsed.get<std::string>()).second) {
      // ADD_FAILURE marks the test as failed without leaving the callback, so parsing goes on and
      // further repeated keys are reported in the same run.
      ADD_FAILURE() << "key \"" << parsed.get<std::string>() << "\" twice in one object\n"
                    << run.out;
    }
    // Returning false would make the parser drop the element from the result, so the callback
    // keeps everything and only observes.
    return true;
  };
  try {
    return Json::parse(run.out, no_key_twice);
  } catch (const std::exception& error) {
    // The raw output goes into the failure message because no parsed document exists to inspect.
    // The null value returned afterwards makes a caller's at() throw, which ends that test instead
    // of letting it go on with made-up data.
    ADD_FAILURE() << error.what() << "\n" << run.out;
    return Json();
  }
}

// A number as the report writes it, read back in its shortest form: "1" and not "1.0",
// "-75.6333" and not the float's value as a double.
std::string Written(const Json& number) {
  // The parser stores 1 as an integer and 1.0 as a floating-point number, and dump() keeps the two
  // apart, while comparing the numbers with == would treat them as equal. Tests therefore compare
  // this text wherever the written form matters.
  return number.dump();
}

// Iterating an ordered_json follows insertion order, so comparing the returned vector checks the
// order of the keys as well as their presence. With plain nlohmann::json the keys would come back
// sorted and the order checks would lose their meaning.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Holding the number as Json lets one type serve entries with a line and entries without, and a
// null line never compares equal to an integer.
struct Line {
  Json line;  // a number, or null when the entry has no line
  std::string text;
};

// The {line, text} entries of a list of the report.
std::vector<Line> Lines(const Json& list) {
  // at() and get() throw when an entry lacks a key or its text is not a string, so a malformed
  // entry fails the test rather than being skipped.
  std::vector<Line> lines;
  for (const Json& entry : list)
    lines.push_back({entry.at("line"), entry.at("text").get<std::string>()});
  return lines;
}

// The description is left empty so that gMock builds one from the matcher's name and parameters.
// The text must match exactly, including leading blanks.
MATCHER_P2(IsLine, number, text, "") {
  return arg.line == number && arg.text == text;
}

// A number or null in the array makes get() throw, so this also checks that every element was
// written as a JSON string.
std::vector<std::string> Texts(const Json& array) {
  std::vector<std::string> texts;
  for (const Json& element : array) texts.push_back(element.get<std::string>());
  return texts;
}

// Integers and floating-point numbers both convert, so 98 and 98.0 pass alike; use Written where
// the difference counts. A null element throws.
std::vector<double> Numbers(const Json& array) {
  std::vector<double> numbers;
  for (const Json& element : array) numbers.push_back(element.get<double>());
  return numbers;
}

TEST(EnsimInfoOptions, HelpVersionAndUsageErrors) {
  const std::string kRunHelp = "Run with --help for more information.\n";
  // Standard error is compared in full, but standard output only by its beginning, so that the
  // cases need not repeat the whole help text. An empty out_start means that nothing may be
  // printed there.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out_start;
    std::string err;
  } cases[] = {
      {{"--help"}, 0, "Usage: ensim-info [OPTIONS] FILE...\n", ""},
      {{"-h"}, 0, "Usage: ensim-info [OPTIONS] FILE...\n", ""},
      {{"--json", "x.tb0", "--help"}, 0, "Usage: ensim-info ", ""},
      {{"--help", "-x"}, 0, "Usage: ensim-info ", ""},  // help wins, as in every tool
      {{"--version"}, 0, "ensim-info " ENSIM_INFO_VERSION "\n", ""},
      {{"--bogus", "x.tb0"},
       2,
       "",
       "ensim-info: The following argument was not expected: --bogus\n" + kRunHelp},
      {{}, 2, "", "ensim-info: FILE is required\n" + kRunHelp},
      {{"--json", "--event"}, 2, "", "ensim-info: FILE is required\n" + kRunHelp},
      {{"--json=true", test_data::Path("spring_2016.evt")}, 0, "[\n  {\n", ""},
      {{"--", "--json"},
       1,
       "",
       "ensim-info: --json: not read: the name ends neither in tb0, r2c nor .evt (use --event "
       "for an event file of another name)\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = EnsimInfo(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(run.status, c.status) << shown;
    // When the output is shorter than out_start, substr returns what there is and the comparison
    // fails with a readable message; it does not throw.
    EXPECT_EQ(run.out.substr(0, c.out_start.size()), c.out_start) << shown;
    // The prefix check above compares "" with "" when out_start is empty and would pass for any
    // output, so these cases need this exact check.
    if (c.out_start.empty()) {
      EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_EQ(run.err, c.err) << shown;
  }
  // The table proves only how the output starts; this proves that nothing follows the version
  // line. ENSIM_INFO_VERSION must be a string literal, since it is joined to its neighbours by
  // literal concatenation.
  EXPECT_EQ(EnsimInfo({"--version"}).out, "ensim-info " ENSIM_INFO_VERSION "\n");
  const std::string help = EnsimInfo({"--help"}).out;
  for (const char* part : {"\n\nReads each FILE with the EnSim header library", "--json ",
                           "--event ", "\nExit status: 0 when every FILE was read in full"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  }
}

TEST(EnsimInfoTb0, TextReportOfAConverterFile) {
  const std::string path = test_data::Path("converter_precip.tb0");
  const ProgramRun run = EnsimInfo({path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The whole report is compared, so column widths and blanks count too. In column 1, one of 3
  // values is a marker; the two left must be the minimum 0 and the maximum 12.4, whose mean is (0
  // + 12.4) / 2 = 6.2. In column 2 all 3 are markers, which leaves nothing to average and gives
  // dashes.
  EXPECT_EQ(run.out, path + R"(: tb0 file
  header:
    fileType        tb0
    fileFormat      0 (ASCII)
    application     EnSimHydrologic
    writtenBy       Quarn.exe
    creationDate    2016-05-28
    version         2.1.23
    projection      LATLONG
    ellipsoid       WGS84
    unitConversion  1
    deltaT          24
    name            daily_precip
  columns: colCount 2
    #  colName    colUnits  colLocX   colLocY  elevation
    1  KEMPTVILL  mm        -75.6333  45.0167         98
    2  no_data    mm               0    -89.9          0
  data lines: 3 (after :endHeader on line 33)
  values (minimum, maximum and mean of the values that are not markers):
    #  count  markers  minimum  maximum  mean
    1      3        1        0     12.4   6.2
    2      3        3        -        -     -
  not recognised by any parser:
    line 12: :SourceFile                   met_stations
    line 19: :StartDate          2013/01/01
    line 20: :StartTime          00:00:00.0
    line 27:    :ColumnType          float     float
)");
}

TEST(EnsimInfoTb0, JsonReportNamesTheRecordFieldsInRecordOrder) {
  const ProgramRun run = EnsimInfo({"--json", test_data::Path("converter_precip.tb0")});
  EXPECT_EQ(run.status, 0);
  // The report is an array with one element per FILE, so a run on a single file is read at index
  // 0. The element is copied out, which lets it outlive the temporary document.
  const Json file = Report(run).at(0);
  // Comparing the full list makes this fail when a key is added, removed or moved, so a deliberate
  // change to the report's layout has to be made here too.
  EXPECT_EQ(Keys(file),
            (std::vector<std::string>{"file", "kind", "header", "columnMetaData", "endHeaderLine",
                                      "dataLines", "columnValues", "unrecognised", "rejected",
                                      "messages", "warnings", "errors"}));
  EXPECT_EQ(file.at("kind"), "tb0");
  const Json& header = file.at("header");
  EXPECT_EQ(Keys(header),
            (std::vector<std::string>{"ensim", "coordSys", "unitConversion", "deltaT", "name"}));
  EXPECT_EQ(Keys(header.at("ensim")),
            (std::vector<std::string>{"fileType", "fileFormat", "application", "writtenBy",
                                      "creationDate", "dataType", "version", "name", "attCount",
                                      "attList"}));
  EXPECT_EQ(header.at("ensim").at("fileType"), "tb0");
  EXPECT_EQ(Written(header.at("ensim").at("fileFormat")), "0");
  EXPECT_EQ(header.at("ensim").at("writtenBy"), "Quarn.exe");
  EXPECT_EQ(header.at("ensim").at("name"), "Unknown");  // a tb0 ":Name" fills the tb0 name
  EXPECT_EQ(header.at("coordSys").at("projection"), "LATLONG");
  EXPECT_EQ(header.at("coordSys").at("ellipsoid"), "WGS84");
  EXPECT_EQ(Written(header.at("unitConversion")), "1");
  EXPECT_EQ(Written(header.at("deltaT")), "24");
  EXPECT_EQ(header.at("name"), "daily_precip");

  const Json& columns = file.at("columnMetaData");
  EXPECT_EQ(columns.at("colCount"), 2);
  EXPECT_EQ(Texts(columns.at("colName")), (std::vector<std::string>{"KEMPTVILL", "no_data"}));
  EXPECT_EQ(Texts(columns.at("colUnits")), (std::vector<std::string>{"mm", "mm"}));
  EXPECT_EQ(columns.at("colType").size(), 0u);  // ":ColumnType" is no column keyword
  EXPECT_EQ(Written(columns.at("colLocX").at(0)), "-75.6333");
  EXPECT_EQ(Written(columns.at("colLocY").at(1)), "-89.9");
  // Compared as doubles because only the values matter here; the coordinates above go through
  // Written to show that a float is not printed with the extra digits of its double value.
  EXPECT_EQ(Numbers(columns.at("elevation")), (std::vector<double>{98, 0}));
  EXPECT_EQ(file.at("endHeaderLine"), 33);
  EXPECT_EQ(file.at("dataLines"), 3);
  // Per column: count, markers, and minimum, maximum and mean of the other values.
  const Json& values = file.at("columnValues");
  // An assertion rather than an expectation, because the at(0) and at(1) below would throw on a
  // shorter array.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(Keys(values.at(0)),
            (std::vector<std::string>{"count", "markers", "minimum", "maximum", "mean"}));
  // Iterating an object yields its values in key order, so the five strings line up with the names
  // checked just above.
  std::vector<std::string> first;
  for (const Json& value : values.at(0)) first.push_back(Written(value));
  EXPECT_EQ(first, (std::vector<std::string>{"3", "1", "0", "12.4", "6.2"}));
  EXPECT_EQ(values.at(1).at("count"), 3);
  EXPECT_EQ(values.at(1).at("markers"), 3);
  // With 3 markers among 3 values no statistic exists, and the report writes null where the text
  // form shows a dash.
  EXPECT_TRUE(values.at(1).at("minimum").is_null());
  EXPECT_TRUE(values.at(1).at("mean").is_null());
  EXPECT_THAT(Lines(file.at("unrecognised")),
              testing::ElementsAre(IsLine(12, ":SourceFile                   met_stations"),
                                   IsLine(19, ":StartDate          2013/01/01"),
                                   IsLine(20, ":StartTime          00:00:00.0"),
                                   IsLine(27, "   :ColumnType          float     float")));
  EXPECT_EQ(file.at("errors").size(), 0u);
}

TEST(EnsimInfoTb0, ListsTheLinesNoParserTookOrAParserRefused) {
  const std::string path = test_data::Path("ensim_info_lines.tb0");
  // A :FileType of another kind and the library's messages end the run with status 1,
  // one line each: the library's text on the :FileType line is left to the report.
  const ProgramRun json_run = EnsimInfo({"--json", path});
  // The status is 1 although the file is read to its end and reported in full: the checks below
  // still find its column names and its data line.
  EXPECT_EQ(json_run.status, 1);
  EXPECT_EQ(json_run.err, "ensim-info: " + path +
                              " line 11: not a tb0 file as its name says (:FileType \"r2c\")\n"
                              "ensim-info: " +
                              path + " line 12: Read 'x' but expected a number\n");
  const Json file = Report(json_run).at(0);
  EXPECT_THAT(Lines(file.at("unrecognised")),
              testing::ElementsAre(IsLine(4, ":Bogus 1"), IsLine(8, "   :ColumnType x y")));
  EXPECT_THAT(
      Lines(file.at("rejected")),
      testing::ElementsAre(IsLine(3, ":DeltaT"), IsLine(9, "   :Elevation"),
                           IsLine(11, ":FileType r2c ASCII"), IsLine(12, ":AttributeName x Rain")));
  EXPECT_THAT(Lines(file.at("messages")),
              testing::ElementsAre(IsLine(11, "ERROR in file:\nExpected: TB0 Found: r2c"),
                                   IsLine(12, "Read 'x' but expected a number")));
  EXPECT_EQ(file.at("header").at("ensim").at("fileType"), "r2c");           // kept though refused
  EXPECT_EQ(Written(file.at("header").at("ensim").at("fileFormat")), "0");  // from line 2
  EXPECT_EQ(Texts(file.at("columnMetaData").at("colName")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(file.at("dataLines"), 1);

  const ProgramRun text_run = EnsimInfo({path});
  EXPECT_EQ(text_run.status, 1);
  EXPECT_EQ(text_run.err, json_run.err);
  EXPECT_NE(text_run.out.find("  not recognised by any parser:\n"
                              "    line 4: :Bogus 1\n"
                              "    line 8:    :ColumnType x y\n"
                              "  rejected by a parser:\n"
                              "    line 3: :DeltaT\n"
                              "    line 9:    :Elevation\n"
                              "    line 11: :FileType r2c ASCII\n"
                              "    line 12: :AttributeName x Rain\n"
                              "  library messages:\n"
                              "    line 11: ERROR in file:\n"
                              "             Expected: TB0 Found: r2c\n"
                              "    line 12: Read 'x' but expected a number\n"),
            std::string::npos)
      << text_run.out;
}

TEST(EnsimInfoTb0, TheDataPartStartsWhereTheHeaderEnds) {
  const std::string kColumns =
      ":FileType tb0 ASCII\n:ColumnMetaData\n:ColumnUnits mm mm\n"
      ":EndColumnMetaData\n";
  const struct {
    std::string content;
    std::vector<std::string> warnings;
    double end_header_line;  // 0: none
    double data_lines;
    double values;  // per column
  } cases[] = {
      {kColumns + "# c\r\n:EndHeader\r\n1.0 2.0\r\n\r\n3.0 4.0\r\n", {}, 6, 2, 2},
      // Without ":EndHeader" the first line of another kind goes with the header, as
      // GoToStartOfData takes it.
      {kColumns + "1.0 2.0\n2.0 3.0\n# c\n3.0 4.0\n",
       {"no :endHeader line: the header ends at line 5, the first line that is not a keyword "
        "line (the library skips it with the header, so it is not counted as a data line)"},
       0,
       2,
       2},
      {kColumns + "\n", {"the file ends before its :endHeader line"}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const ScratchDir dir;
    const ProgramRun run = EnsimInfo({"--json", dir.Write("t.tb0", c.content).string()});
    // A missing ":EndHeader" is only a warning: the file still counts as read, and the status
    // stays 0.
    EXPECT_EQ(run.status, 0) << c.content << run.err;
    const Json file = Report(run).at(0);
    EXPECT_EQ(Texts(file.at("warnings")), c.warnings) << c.content;
    if (c.end_header_line == 0) {
      EXPECT_TRUE(file.at("endHeaderLine").is_null()) << c.content;
    } else {
      EXPECT_EQ(file.at("endHeaderLine"), c.end_header_line) << c.content;
    }
    EXPECT_EQ(file.at("dataLines"), c.data_lines) << c.content;
    // Both columns are listed even in the case without data, where each has a count of 0.
    ASSERT_EQ(file.at("columnValues").size(), 2u) << c.content;
    EXPECT_EQ(file.at("columnValues").at(1).at("count"), c.values) << c.content;
  }
}

TEST(EnsimInfoR2c, ReportsEachAttributeGrid) {
  const std::string path = test_data::Path("two_attributes.r2c");
  const ProgramRun run = EnsimInfo({"--json", path});
  EXPECT_EQ(run.status, 0) << run.err;
  const Json file = Report(run).at(0);
  const Json& header = file.at("header");
  EXPECT_EQ(header.at("xCount"), 3);
  EXPECT_EQ(header.at("yCount"), 2);
  EXPECT_EQ(header.at("coordSys").at("projection"), "UTM");
  EXPECT_EQ(header.at("coordSys").at("zone"), 11);
  EXPECT_EQ(header.at("ensim").at("name"), "Bow");
  const Json& attributes = header.at("ensim").at("attList");
  ASSERT_EQ(attributes.size(), 2u);
  // The size of each grid is xCount times yCount, 3 x 2 = 6. The index is the number given in the
  // file, which starts at 1, while the position in attList starts at 0.
  const struct {
    std::string name;
    double index, size, minimum, maximum, mean;
  } expected[] = {{"Elevation", 1, 6, 1, 6, 3.5}, {"Slope", 2, 6, 0, 0.5, 0.25}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Json& attribute = attributes.at(i);
    EXPECT_EQ(attribute.at("name"), expected[i].name);
    EXPECT_EQ(attribute.at("index"), expected[i].index);
    EXPECT_EQ(attribute.at("val").at("size"), expected[i].size);
    EXPECT_EQ(attribute.at("val").at("minimum"), expected[i].minimum);
    EXPECT_EQ(attribute.at("val").at("maximum"), expected[i].maximum);
    EXPECT_EQ(attribute.at("val").at("mean"), expected[i].mean);
  }
  EXPECT_EQ(file.at("endHeaderLine"), 30);
  EXPECT_EQ(file.at("dataLines"), 5);
  EXPECT_THAT(Lines(file.at("unrecognised")),
              testing::ElementsAre(IsLine(22, ":AttributeUnits m")));

  const ProgramRun text = EnsimInfo({path});
  EXPECT_NE(text.out.find("  attributes: attCount 2\n"
                          "    #  index  name       size  minimum  maximum  mean\n"
                          "    1      1  Elevation     6        1        6   3.5\n"
                          "    2      2  Slope         6        0      0.5  0.25\n"),
            std::string::npos)
      << text.out;
}

TEST(EnsimInfoR2c, GridsLargerThanTheDataAreNotLoaded) {
  // The first product, 10000000000, exceeds the limit of 268435456. The second checks that the
  // product is not taken in 32 bits: 2147483647 squared wraps to 1 there, and two attributes would
  // then seem to need only 2 values. The third is below the limit but cannot be filled: every
  // value takes a character and all but the last a separator, so 6 characters hold at most 3
  // values.
  const struct {
    std::string grid;  // the ":xCount" and ":yCount" values
    int attributes;
    std::string data;
    std::string error;  // empty: the grids are loaded
    // The number of values expected in the first grid; it is read only when error is empty.
    double size = 0;
  } cases[] = {
      {"100000 100000", 1, "1 2 3\n",
       "grids not loaded: xCount 100000 x yCount 100000 x 1 attribute is more than the "
       "268435456 values that ensim-info loads",
       0},
      {"2147483647 2147483647", 2, "1\n",
       "grids not loaded: xCount 2147483647 x yCount 2147483647 x 2 attributes is more than "
       "the 268435456 values that ensim-info loads",
       0},
      {"1000 1000", 1, "1 2 3\n",
       "grids not loaded: xCount 1000 x yCount 1000 x 1 attribute = 1000000 values, but the 6 "
       "characters after the header hold at most 3",
       0},
      {"3 1", 1, "1 2 3", "", 3},
      {"-5 3", 1, "1 2 3\n", "", 0},
  };
  // The last two cases must load. "1 2 3" has no line end, so its 5 characters have to be accepted
  // as 3 values; halving and rounding down would allow just 2. A negative xCount gives a grid
  // without values, which is not an error.
  for (const auto& c : cases) {
    const ScratchDir dir;
    const std::size_t blank = c.grid.find(' ');
    std::string content = ":FileType r2c ASCII\n:xCount " + c.grid.substr(0, blank) + "\n:yCount " +
                          c.grid.substr(blank + 1) + "\n";
    // The attributes are numbered from 1, and their number is a factor of the product that the
    // error message names.
    for (int a = 1; a <= c.attributes; ++a)
      content += ":AttributeName " + std::to_string(a) + " A\n";
    const std::string path = dir.Write("grid.r2c", content + ":EndHeader\n" + c.data).string();
    const ProgramRun run = EnsimInfo({"--json", path});
    // Kept in a named variable because val below is a reference into it; calling at() on the
    // temporary would leave that reference dangling.
    const Json report = Report(run);
    const Json& val = report.at(0).at("header").at("ensim").at("attList").at(0).at("val");
    if (c.error.empty()) {
      EXPECT_EQ(run.status, 0) << c.grid << run.err;
      EXPECT_EQ(val.at("size"), c.size) << c.grid;
    } else {
      EXPECT_EQ(run.status, 1) << c.grid;
      EXPECT_EQ(run.err, "ensim-info: " + path + ": " + c.error + "\n");
      // The attribute stays in attList with a null val, so a reader can tell a grid that was not
      // loaded from one of size 0.
      EXPECT_TRUE(val.is_null()) << c.grid;
    }
  }
}

TEST(EnsimInfoEvent, ReadsAnEventFileByNameOrOption) {
  const ProgramRun run = EnsimInfo({"--json", test_data::Path("spring_2016.evt")});
  EXPECT_EQ(run.status, 0) << run.err;
  const Json file = Report(run).at(0);
  EXPECT_EQ(file.at("kind"), "event");
  EXPECT_FALSE(file.contains("dataLines"));  // the whole event file is read as settings
  const Json& header = file.at("header");
  EXPECT_EQ(header.at("year"), 2016);
  EXPECT_EQ(header.at("month"), 4);
  EXPECT_EQ(Written(header.at("intSoilMoisture")), "0.25");
  // 8784 is 366 x 24, the hours of a leap year such as 2016.
  EXPECT_EQ(header.at("hoursRainData"), 8784);
  EXPECT_EQ(header.at("deltaT_report"), 24);
  EXPECT_EQ(header.at("snwflg"), "y");
  EXPECT_EQ(header.at("kenueflg"), "y");
  EXPECT_EQ(header.at("ensimflg"), "n");  // a later ":ensimflg" line wins
  const Json& names = header.at("fileNames");
  // Stops the test before at(61), the last of the 62 names, could throw.
  ASSERT_EQ(names.size(), 62u);
  EXPECT_EQ(names.at(0), "bow_shd.r2c");
  EXPECT_EQ(names.at(4), R"(..\raing\20160101_rag.tb0)");
  EXPECT_EQ(names.at(9), "radcl");  // a text value ends at a slash
  EXPECT_EQ(names.at(61), "diff.r2c");
  // Sizes are unsigned, so the sum is 0 only when both lists are empty.
  EXPECT_EQ(file.at("unrecognised").size() + file.at("rejected").size(), 0u);

  const ScratchDir dir;
  // The same bytes under a name that does not end in .evt: the content is no longer enough to have
  // the file read as an event file, so the first run needs --event and the last one, without it,
  // ends with status 1.
  const std::string renamed =
      dir.Write("spring.txt", program_run::ReadFile(test_data::Path("spring_2016.evt"))).string();
  const ProgramRun by_option = EnsimInfo({"--json", "--event", renamed});
  EXPECT_EQ(by_option.status, 0);
  EXPECT_EQ(Report(by_option).at(0).at("header").at("fileNames").at(0), "bow_shd.r2c");
  EXPECT_EQ(EnsimInfo({renamed}).status, 1);
}

TEST(EnsimInfoEvent, AnEventFileHoldsKeywordLinesOnly) {
  const struct {
    std::string content;
    int line;
    std::string error;
  } cases[] = {
      {"# event\n:year 2016\n  foo bar  \n:month 4\n", 3,
       "not a keyword line: \"  foo bar\" (an event file holds keyword lines only; the rest is "
       "not read)"},
      {":year 2016\n\n:EndHeader\n:month 4\n", 3,
       "an \":EndHeader\" line: an event file has no header to end (the rest is not read)"},
  };
  for (const auto& c : cases) {
    const ScratchDir dir;
    const std::string path = dir.Write("e.evt", c.content).string();
    const ProgramRun run = EnsimInfo({"--json", path});
    EXPECT_EQ(run.status, 1) << c.content;
    EXPECT_EQ(run.err,
              "ensim-info: " + path + " line " + std::to_string(c.line) + ": " + c.error + "\n");
    const Json file = Report(run).at(0);
    // The errors entry holds the bare message; the program name, path and line number are added
    // only on standard error.
    EXPECT_THAT(Lines(file.at("errors")), testing::ElementsAre(IsLine(c.line, c.error)));
    EXPECT_EQ(file.at("header").at("year"), 2016) << c.content;
    EXPECT_EQ(file.at("header").at("month"), 0) << c.content;  // after it: not read
    EXPECT_EQ(file.at("messages").size(), 0u) << c.content;
  }
}

TEST(EnsimInfoErrors, AFatalInputErrorStopsTheFileWithTheLibrarysReport) {
  const struct {
    std::string name;
    std::string content;
    int line;
    std::string report;
    std::vector<std::string> messages;  // what the library printed, per line
  } cases[] = {
      {"deltat.tb0",
       ":FileType tb0 ASCII\n:DeltaT 24.0\n:endHeader\n1\n",
       2,
       R"(":deltat" value "24.0" is not an integer)",
       {}},
      {"column.tb0",
       ":ColumnMetaData\n:ColumnLocationX 1.0 abc\n:EndColumnMetaData\n",
       2,
       R"(":columnlocationx" value "abc" of column 2 is not a number)",
       {}},
      {"count.r2c", "#\n:xCount 12.5\n", 2, R"(":xcount" value "12.5" is not an integer)", {}},
      {"data.tb0",
       ":ColumnMetaData\n:ColumnUnits mm mm\n:EndColumnMetaData\n:endHeader\n1 2\n\n3\n",
       7,
       R"(1 value for 2 columns: "3")",
       {}},
      {"unknown.evt",
       "# event\n:year 2016\n\n:flowinit\n:colour blue\n:month 4\n",
       5,
       "Program aborted in EF_module @ 2763",
       {"\n :colour\n This key word is not recognized\n Please update this program\n"
        " to the latest version\n\n If this exec is an older version & you would\n"
        " like to use it on a newer event file that has\n keywords that have been added "
        "since this exec\n was built, please edit the event files to\n delete these "
        "unrecognized lines\n !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n"}},
  };
  for (const auto& c : cases) {
    const ScratchDir dir;
    const std::string path = dir.Write(c.name, c.content).string();
    // Both output modes must give this same line on standard error, so it is built once and
    // compared twice.
    const std::string stderr_line =
        "ensim-info: " + path + " line " + std::to_string(c.line) + ": " + c.report + "\n";

    const ProgramRun json_run = EnsimInfo({"--json", path});
    EXPECT_EQ(json_run.status, 1) << c.name;
    EXPECT_EQ(json_run.err, stderr_line);
    const Json file = Report(json_run).at(0);  // the library's own text did not break the JSON
    EXPECT_THAT(Lines(file.at("errors")), testing::ElementsAre(IsLine(c.line, c.report)));
    std::vector<std::string> messages;
    for (const Line& message : Lines(file.at("messages"))) {
      // What the library prints is attributed to the line being parsed at that moment, here the
      // one that stops the file.
      EXPECT_EQ(message.line, c.line) << c.name;
      messages.push_back(message.text);
    }
    EXPECT_EQ(messages, c.messages) << c.name;
    // Event files have no dataLines key at all. For the other kinds the key stays but is null,
    // because reading stopped before the data lines could be counted.
    if (file.contains("dataLines")) {
      EXPECT_TRUE(file.at("dataLines").is_null()) << c.name;
    }

    const ProgramRun text_run = EnsimInfo({path});
    EXPECT_EQ(text_run.status, 1);
    EXPECT_EQ(text_run.err, stderr_line);
    EXPECT_NE(
        text_run.out.find("  errors:\n    line " + std::to_string(c.line) + ": " + c.report + "\n"),
        std::string::npos)
        << text_run.out;
  }

  // What came before the fatal line was read and is reported.
  const ScratchDir dir;
  const ProgramRun run = EnsimInfo(
      {"--json", dir.Write("e.evt", "# event\n:year 2016\n\n:flowinit\n:colour blue\n").string()});
  const Json file = Report(run).at(0);
  EXPECT_EQ(file.at("header").at("year"), 2016);
  // A known keyword without a value is refused and reading goes on, whereas the unknown keyword on
  // the next line stops the file. The refused line has to survive in the report of a file that
  // ended early.
  EXPECT_THAT(Lines(file.at("rejected")), testing::ElementsAre(IsLine(4, ":flowinit")));
}

TEST(EnsimInfoErrors, AFileThatCannotBeOpenedDoesNotStopTheOthers) {
  const ScratchDir dir;
  const std::string missing = (dir.path() / "missing.tb0").string();
  const std::string directory = (dir.path() / "folder.tb0").string();
  // The directory is given a .tb0 name so that it passes the check of the file's name and fails
  // only when it is opened.
  fs::create_directory(directory);
  const std::string tb0 = test_data::Path("converter_precip.tb0");
  const std::string r2c = test_data::Path("two_attributes.r2c");
  const std::string expected_err = "ensim-info: " + missing +
                                   ": cannot open: No such file or directory\n"
                                   "ensim-info: " +
                                   directory + ": cannot open: it is a directory\n";

  // The two failing names stand between two readable files, which shows that reading goes on after
  // a failure and that the messages come in argument order.
  const ProgramRun text = EnsimInfo({tb0, missing, directory, r2c});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.err, expected_err);
  EXPECT_EQ(text.out.find(tb0 + ": tb0 file\n"), 0u);
  EXPECT_NE(text.out.find(r2c + ": r2c file\n"), std::string::npos);
  // In the text form a file that cannot be opened appears on standard error only.
  EXPECT_EQ(text.out.find("missing"), std::string::npos);

  const ProgramRun json = EnsimInfo({"--json", tb0, missing, directory, r2c});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, expected_err);
  const Json files = Report(json);
  // The JSON form keeps an element for each FILE, including those that failed, so positions match
  // the arguments: 1 and 2 are the failures and 3 is the r2c file.
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files.at(1).at("file"), missing);
  // Nothing was read, so the keys for content, such as header and dataLines, are absent rather
  // than null.
  EXPECT_EQ(Keys(files.at(1)), (std::vector<std::string>{"file", "kind", "unrecognised", "rejected",
                                                         "messages", "warnings", "errors"}));
  EXPECT_THAT(
      Lines(files.at(1).at("errors")),
      testing::ElementsAre(testing::Field(&Line::text, "cannot open: No such file or directory")));
  EXPECT_TRUE(files.at(1).at("errors").at(0).at("line").is_null());
  EXPECT_EQ(files.at(3).at("dataLines"), 5);
}

TEST(EnsimInfoErrors, AReportThatCannotBeWrittenIsAFailure) {
  // The run with --event alone writes the text report, so the two options cover both output forms.
  for (const char* format : {"--json", "--event"}) {
    // On Linux /dev/full can be opened, but every write to it fails as on a full disk. The failure
    // therefore shows only if the program checks its output after writing.
    const ProgramRun run =
        program_run::Run(ENSIM_INFO_PATH, {format, test_data::Path("spring_2016.evt")},
                         {.standard_output = "/dev/full"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.err, "ensim-info: the report could not be written to standard output\n");
  }
}

TEST(EnsimInfoJson, AnyBytesInNamesAndLinesGiveValidJson) {
  const ScratchDir dir;
  // A hexadecimal escape takes in every hex digit that follows it, so in these literals the
  // character after one must not be 0 to 9 or a to f unless it belongs to the byte.
  const std::string name = "odd \"name\\ \x01\xff.tb0";
  const std::string path =
      dir.Write(name,
                ":FileType tb0 ASCII\n"
                ":Name \xff\xfeq\"x\n"
                ":Odd \"q\" back\\slash \x01\x1f\x7f \xc3( \xc3\xa9 \xe2\x82\xac\n"
                ":endHeader\n")
          .string();
  const ProgramRun run = EnsimInfo({"--json", path});
  EXPECT_EQ(run.status, 0) << run.err;
  const Json file = Report(run).at(0);
  // Bytes outside UTF-8 read as Latin-1: 0x01 stays, 0xff is y with diaeresis.
  EXPECT_EQ(file.at("file"), (dir.path() / "odd \"name\\ \x01\xc3\xbf.tb0").string());
  // 0xff and 0xfe never occur in UTF-8, so each is turned into its own character. For 0xfe the two
  // bytes are 0xC0 | (0xfe >> 6) = 0xc3 and 0x80 | (0xfe & 0x3f) = 0xbe.
  EXPECT_EQ(file.at("header").at("name"), "\xc3\xbf\xc3\xbeq\"x");
  // Valid and invalid sequences are told apart within one line: the 0xc3 before "(" lacks its
  // continuation byte and becomes c3 83, while the two proper sequences after it come through
  // unchanged. The control characters return as they were once the parser has undone their
  // escapes.
  EXPECT_THAT(Lines(file.at("unrecognised")),
              testing::ElementsAre(IsLine(
                  3, ":Odd \"q\" back\\slash \x01\x1f\x7f \xc3\x83( \xc3\xa9 \xe2\x82\xac")));
}

}  // namespace
