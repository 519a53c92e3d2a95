// The header rules of a climate file, read from its text: what each layout gives, what
// a value that cannot be used becomes, which files are refused, and the problems-log
// lines that say so.
#include "climate_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area_tarnvale.h"
#include "program_run.h"
#include "quarn_tree.h"

namespace quarn {
namespace {

using quarn_test::kColumnTitles;
using quarn_test::kTodaysTitles;
using quarn_test::Resaved;

// The expected log texts below spell this name out, so a change here has to be made there as well.
constexpr char kName[] = "sta_707_2013.csv";

// Two daily records of 2013 with 5.0, -5.0 and 1.0, as TodaysDownload writes them.
std::string Records() {
  return quarn_test::DailyRecords(2013, 0, 2, "5.0", "-5.0", "1.0");
}

// A classic header as the archive wrote it, with `lines` (each with its line end) in
// place of its station lines, then the column titles and two records.
std::string Classic(const std::string& lines) {
  return lines + "\n\"Legend\"\n\"T\",\"Trace\"\n\n" + kColumnTitles + Records();
}

// The station lines of a classic header, lines 1 to 6.
constexpr char kStationLines[] =
    "\"Station Name\",\"TORONTO CITY\"\n\"Province\",\"ONTARIO\"\n\"Latitude\",\"43.67\"\n"
    "\"Longitude\",\"-79.40\"\n\"Elevation\",\"113.00\"\n\"Climate Identifier\",\"6158355\"\n";

// `text` with its first `from` replaced by `to`.
std::string With(std::string text, std::string_view from, std::string_view to) {
  // `from` has to occur in `text`: otherwise find gives npos and replace throws std::out_of_range,
  // so a mistyped pattern cannot quietly leave a case testing the unchanged text.
  return text.replace(text.find(from), from.size(), to);
}

// `text` with a byte-order mark and CR LF line ends.
std::string WithBomAndCrLf(const std::string& text) {
  // The input has to use bare line feeds; a line already ending in CR LF would get a second CR.
  std::string out = "\xEF\xBB\xBF";
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A download in today's layout: two records of LOON PORTAGE, Climate ID 8200001.
std::string Download() {
  return quarn_test::TodaysDownload(2013, 2, "LOON PORTAGE", "8200001");
}

// Download() with `station` in place of the first four fields of its first record.
std::string DownloadFirstGiving(std::string_view station) {
  // The second record keeps its good fields, so a case built with this also shows that a bad value
  // in the first record is not made up for from a later one.
  return With(Download(), "\"-63.51\",\"44.88\",\"LOON PORTAGE\",\"8200001\",", station);
}

// What one read has to give. Many rows below fill this by position, so a member added in the
// middle or moved would shift their values. The defaults let a row leave out the elevation, which
// then has to be absent, and the problems, which then have to be none.
struct Expected {
  RecordLayout layout;
  std::string name;  // empty: none
  std::optional<float> latitude;
  std::optional<float> longitude;
  std::optional<float> elevation = {};
  std::string climate_id;  // empty: none
  Refusal refusal;
  int days;
  std::string problems = {};  // the whole problems log
};

// Expected at the end of the log for the rows in today's layout whose records are read. The
// classic row with an unreadable elevation does not expect it: its log names the bad line instead.
constexpr char kNoElevation[] =
    "sta_707_2013.csv: the file gives no elevation and there is no station inventory, so the "
    "station keeps the elevation it had\n";

// A value that is present but unusable and a line that is missing have different results. An empty
// longitude is logged and left out, and both days are still read; with no longitude line at all
// the file is refused with kNoPosition and no days.
TEST(ReadClimateText, HeaderRules) {
  // Shared by the rows that change just the form of the file, such as quotes, line ends or blanks
  // around the Climate ID, so those forms have to read alike and log nothing. The blank in the
  // station name becomes an underscore.
  const Expected toronto{.layout = RecordLayout::kClassic,
                         .name = "TORONTO_CITY",
                         .latitude = 43.67f,
                         .longitude = -79.40f,
                         .elevation = 113.0f,
                         .climate_id = "6158355",
                         .refusal = Refusal::kNone,
                         .days = 2};
  // A record in today's layout gives the longitude before the latitude, so swapped fields would
  // show up here. The elevation is left at its default, none.
  const Expected loon{.layout = RecordLayout::kToday,
                      .name = "LOON_PORTAGE",
                      .latitude = 44.88f,
                      .longitude = -63.51f,
                      .climate_id = "8200001",
                      .refusal = Refusal::kNone,
                      .days = 2,
                      .problems = kNoElevation};
  const struct {
    const char* what;
    std::string text;
    Expected expected;
  } cases[] = {
      {"classic header, quoted", Classic(kStationLines), toronto},
      {"the same re-saved by a spreadsheet, without quotes", Resaved(Classic(kStationLines)),
       toronto},
      {"the same with a byte-order mark and CR LF line ends",
       WithBomAndCrLf(Classic(kStationLines)), toronto},
      {"today's layout: the station from its first record", Download(), loon},
      {"today's layout re-saved without quotes", Resaved(Download()), loon},
      {"blanks around the Climate ID are not part of it",
       Classic(With(kStationLines, "\"6158355\"", "\" 6158355 \"")), toronto},
      {"the last line of a kind wins",
       Classic(std::string(kStationLines) + "\"Latitude\",\"44.00\"\n"),
       {RecordLayout::kClassic, "TORONTO_CITY", 44.0f, -79.40f, 113.0f, "6158355", Refusal::kNone,
        2, ""}},
      {"a latitude that does not read is left out",
       Classic(With(kStationLines, "\"43.67\"", "\"n/a\"")),
       {RecordLayout::kClassic, "TORONTO_CITY", std::nullopt, -79.40f, 113.0f, "6158355",
        Refusal::kNone, 2,
        "sta_707_2013.csv line 3: \"Latitude\" value \"n/a\" is not a number\n"}},
      {"an empty longitude is left out",
       Classic(With(kStationLines, "\"-79.40\"", "\"\"")),
       {RecordLayout::kClassic, "TORONTO_CITY", 43.67f, std::nullopt, 113.0f, "6158355",
        Refusal::kNone, 2, "sta_707_2013.csv line 4: \"Longitude\" value is empty\n"}},
      {"an elevation that does not read is left out",
       Resaved(Classic(With(kStationLines, "\"113.00\"", "\"about 100\""))),
       {RecordLayout::kClassic, "TORONTO_CITY", 43.67f, -79.40f, std::nullopt, "6158355",
        Refusal::kNone, 2,
        "sta_707_2013.csv line 5: \"Elevation\" value \"about 100\" is not a number\n"}},
      {"a station name that reads as empty",
       Classic(With(kStationLines, "TORONTO CITY", "/")),
       {RecordLayout::kClassic, "  no_data", 43.67f, -79.40f, 113.0f, "6158355", Refusal::kNone, 2,
        "sta_707_2013.csv line 1: station name \"/\" reads as empty\n"}},
      {"no longitude line: refused",
       Classic(With(kStationLines, "\"Longitude\",\"-79.40\"\n", "")),
       {RecordLayout::kClassic, "TORONTO_CITY", 43.67f, std::nullopt, 113.0f, "6158355",
        Refusal::kNoPosition, 0,
        "sta_707_2013.csv: the header has no \"Latitude\" or no \"Longitude\" line, so its "
        "daily records were not read\n"}},
      {"no column titles: refused",
       kStationLines,
       {RecordLayout::kClassic, "TORONTO_CITY", 43.67f, -79.40f, 113.0f, "6158355",
        Refusal::kNoColumnTitles, 0,
        "sta_707_2013.csv: no \"Date/Time\" line, so no daily records were read\n"}},
      {"today's layout without records: refused",
       kTodaysTitles,
       {RecordLayout::kToday, "", std::nullopt, std::nullopt, std::nullopt, "",
        Refusal::kNoPosition, 0,
        "sta_707_2013.csv: no record gives the station's longitude and latitude, so no daily "
        "records were read\n"}},
      {"today's layout: a longitude that does not read is left out",
       DownloadFirstGiving("\"x\",\"44.88\",\"LOON PORTAGE\",\"8200001\","),
       {RecordLayout::kToday, "LOON_PORTAGE", 44.88f, std::nullopt, std::nullopt, "8200001",
        Refusal::kNone, 2,
        std::string("sta_707_2013.csv line 2: \"Longitude (x)\" value \"x\" is not a number\n") +
            kNoElevation}},
  };
  for (const auto& c : cases) {
    // A new directory and new logs for each row keep one row's problems out of the next row's
    // comparison. The directory is declared first, so it outlives the logs, whose file lies inside
    // it.
    const program_run::ScratchDir dir;
    RunLogs logs;
    ASSERT_EQ(logs.problems.file().Open((dir.path() / "problems.txt").string(),
                                        files::OutputFile::Mode::kInPlace),
              0);
    // Zeros differ from the 5.0, -5.0 and 1.0 in the records, so the checks at the end of the loop
    // can pass only if the read stored its values here.
    std::vector<float> max(area_tarnvale::kMaxDays, 0.0f);
    std::vector<float> min(area_tarnvale::kMaxDays, 0.0f);
    std::vector<float> precip(area_tarnvale::kMaxDays, 0.0f);
    const StationRead read =
        ReadClimateText(c.text, {kName, 0, 707, 2013, nullptr}, {max, min, precip}, logs);
    // The log has to be closed before it is read back below, or text still held in a buffer could
    // be missing from the comparison.
    ASSERT_EQ(logs.problems.file().Close(), 0);
    const ClimateHeader& header = read.header;
    const Expected& e = c.expected;
    EXPECT_EQ(read.file, kName) << c.what;
    EXPECT_EQ(header.layout, e.layout) << c.what;
    // A missing name is turned into an empty text to match how Expected writes "none"; the Climate
    // ID is treated the same way.
    EXPECT_EQ(header.name ? header.name->str() : "", e.name) << c.what;
    // The three position values are compared as optionals: a missing one matches only
    // std::nullopt, and a number has to equal the float literal exactly, with no tolerance.
    EXPECT_EQ(header.latitude, e.latitude) << c.what;
    EXPECT_EQ(header.longitude, e.longitude) << c.what;
    EXPECT_EQ(header.elevation, e.elevation) << c.what;
    EXPECT_EQ(header.climate_id.value_or(""), e.climate_id) << c.what;
    EXPECT_EQ(read.refusal, e.refusal) << c.what;
    EXPECT_EQ(read.days(), e.days) << c.what;
    // The whole log is compared, so an unexpected extra line fails the row just as a missing one
    // does.
    EXPECT_EQ(program_run::ReadFile(dir.path() / "problems.txt"), e.problems) << c.what;
    if (e.days > 0) {
      // Index 1 is the second day, which shows that the read went on past the first record.
      // Refused files have no days and skip these checks.
      EXPECT_EQ(max[1], 5.0f) << c.what;
      EXPECT_EQ(min[1], -5.0f) << c.what;
      EXPECT_EQ(precip[1], 1.0f) << c.what;
    }
  }
}

}  // namespace
}  // namespace quarn
