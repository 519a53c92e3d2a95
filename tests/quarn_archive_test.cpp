// quarn on what the climate archive serves today: downloads in today's layout (quoted or
// re-saved without quotes), found by their own names through the station inventory,
// mixed with classic files; and the checks that name files whose days are out of step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "quarn_tree.h"

namespace quarn_test {
namespace {

namespace fs = std::filesystem;

// The 27 fields of a classic record for day `d` of 2016, with values that change from
// day to day; an apostrophe flag and a quality text with a blank among them.
std::string ClassicFields(int d, bool quoted) {
  // Counting days through sys_days carries `d` over month ends and the leap day: 0 is 2016-01-01,
  // 31 is 2016-02-01 and 59 is 2016-02-29.
  const std::chrono::year_month_day date(std::chrono::sys_days(std::chrono::year(2016) / 1 / 1) +
                                         std::chrono::days(d));
  char text[32];
  std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(date.month()));
  const std::string month = text;
  std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(date.day()));
  const std::string day = text;
  std::vector<std::string> fields = {"2016-" + month + "-" + day, "2016", month, day};
  // These 23 fields follow the four of the date. The remainders of `d` have different cycles, so a
  // record read on the wrong day tends to show a wrong value: day 0 has 5.5, -3.0 and an empty
  // precipitation field flagged M; day 5 has 10.5, -3.0 and a precipitation of 1.2.
  const std::vector<std::string> rest = {d % 9 == 0 ? "Partner data" : "",
                                         std::to_string(5 + d % 7) + ".5",
                                         d % 5 == 0 ? "'" : "",
                                         std::to_string(-3 - d % 5) + ".0",
                                         "",
                                         "1.0",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         (d % 4 == 0 ? "" : std::to_string(d % 4) + ".2"),
                                         d % 4 == 0 ? "M" : "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         ""};
  fields.insert(fields.end(), rest.begin(), rest.end());
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += quoted ? "\"" + fields[i] + "\"" : fields[i];
  }
  return line;
}

// A 2016 download in today's layout of `days` days, quoted as the archive serves it or
// re-saved by a spreadsheet without quotes.
std::string TodaysFile(int days, bool quoted, const std::string& climate_id = "8202251") {
  std::string text = "\xEF\xBB\xBF";
  text += quoted ? std::string(kTodaysTitles) : Resaved(kTodaysTitles);
  for (int d = 0; d < days; ++d) {
    // In this layout each record repeats the station's longitude, latitude, name and Climate ID in
    // front of the 27 classic fields. No elevation is among them, so it has to come from an
    // inventory.
    text += quoted ? "\"-63.51\",\"44.88\",\"HALIFAX INT'L A\",\"" + climate_id + "\","
                   : "-63.51,44.88,HALIFAX INT'L A," + climate_id + ",";
    text += ClassicFields(d, quoted) + "\n";
  }
  return text;
}

// Its classic twin: a header with the same station, the inventory's elevation, the same
// 27 fields in every record, quoted or not.
std::string ClassicTwin(int days, bool quoted = true) {
  // `quoted` reaches only the records: these header lines keep their quotes either way. The
  // elevation of 145.40 equals that of the inventory rows for stations 102 and 103, so elevation
  // cells can be compared as well as daily values.
  std::string text =
      "\"Station Name\",\"HALIFAX INT'L A\"\n\"Latitude\",\"44.88\"\n\"Longitude\",\"-63.51\"\n"
      "\"Elevation\",\"145.40\"\n";
  text += kColumnTitles;
  for (int d = 0; d < days; ++d) text += ClassicFields(d, quoted) + "\n";
  return text;
}

// Column `column` (from 0) of a tb0 file: its five metadata cells after the unit and type
// lines (name, x, y, elevation), then its value on every data line.
std::vector<std::string> Tb0Column(const std::string& text, std::size_t column) {
  std::vector<std::string> cells;
  // When the column names are not found, `begin` is npos, the loop does not start and the result
  // is empty.
  std::size_t begin = text.find("   :ColumnName");
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin);
    if (line.starts_with(":")) {
      begin = end + 1;
      continue;
    }
    // The first 20 characters are the label, then each column takes 10: column 0 is characters 20
    // to 29, column 1 is 30 to 39. Blanks are kept, so comparing cells compares alignment too. A
    // line that ends before the column starts makes substr throw.
    cells.push_back(line.substr(20 + 10 * column, 10));
    begin = end + 1;
  }
  return cells;
}

// Columns follow the order of the station list, so 0 to 3 are stations 101 to 104. Stations 101
// and 104 have classic files, 103 a download saved under the classic name, and 102 only a download
// under its own name, found through Climate ID 8202251. The inventory gives the classic stations
// other elevations, 1.0 and 99.0, so the elevation cells agree only if a file's own 145.40 wins.
TEST(QuarnArchive, TodaysDownloadsGiveWhatTheirClassicTwinGives) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("TWIN", "101") + StationLine("HALIFAX", "102") +
                                     StationLine("RESAVED", "103") +
                                     StationLine("UNQUOTED TWIN", "104"));
  tree.Write("sta_101_2016.csv", ClassicTwin(366));
  tree.Write("sta_104_2016.csv", ClassicTwin(366, false));
  tree.Write("en_climate_daily_NS_8202251_2016_P1D.csv", TodaysFile(366, true));
  tree.Write("sta_103_2016.csv", TodaysFile(366, false, "8202999"));
  tree.Write(
      "Station Inventory EN.csv",
      InventoryText({InventoryRow("HALIFAX TWIN", "8202777", "101", "44.9", "-63.5", "1.0"),
                     InventoryRow("HALIFAX INTL", "8202251", "102", "44.9", "-63.5", "145.40"),
                     InventoryRow("HALIFAX RESAVED", "8202999", "103", "44.9", "-63.5", "145.40"),
                     InventoryRow("HALIFAX TWIN", "8202888", "104", "44.9", "-63.5", "99.0")}));
  const ProgramRun run = tree.RunWith({"--strict", "2016"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(" 4 stations read from the station inventory Station Inventory EN.csv\n"),
            std::string::npos);
  EXPECT_NE(run.out.find(" Processing  en_climate_daily_NS_8202251_2016_P1D.csv\n"),
            std::string::npos);
  const std::string info = ReadFile(tree.work() / "Quarn_info.txt");
  EXPECT_NE(info.find(" en_climate_daily_NS_8202251_2016_P1D.csv : elevation 145.4 from the "
                      "station inventory\n"),
            std::string::npos);

  for (const char* file : {"raing/20160101_rag.tb0", "tempg/20160101_tag.tb0"}) {
    const std::string tb0 = ReadFile(tree.root() / file);
    const std::vector<std::string> twin = Tb0Column(tb0, 0);
    // Two empty columns would be equal, so the size is checked first: 366 day lines plus the
    // metadata cells must be there.
    ASSERT_GT(twin.size(), 366u) << file;
    // Quoted is compared with quoted and unquoted with unquoted, because an empty precipitation
    // field gives -999.00 in the first two columns and -9999.90 in the last two.
    EXPECT_EQ(Tb0Column(tb0, 1), twin) << file;
    EXPECT_EQ(Tb0Column(tb0, 2), Tb0Column(tb0, 3)) << file;
  }
  // Without quotes an empty precipitation field reads as empty, not as unreadable.
  const std::string rain = ReadFile(tree.root() / "raing" / "20160101_rag.tb0");
  EXPECT_NE(rain.find("\n                       -999.00   -999.00  -9999.90  -9999.90\n"),
            std::string::npos);
}

// Without --strict the problems are logged but the status stays 0. The 2016 file has the classic
// name and is read; the 2017 download has only its Climate ID, which nothing can match to station
// 102, so that year ends without a file.
TEST(QuarnArchive, WithoutAnInventoryTodaysLayoutKeepsTheElevationAndSaysSo) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("HALIFAX", "102"));
  tree.Write("sta_102_2016.csv", TodaysFile(3, true));
  tree.Write("en_climate_daily_NS_8202251_2017_P1D.csv", TodaysFile(3, true));
  const ProgramRun run = tree.RunWith({"2016", "2017"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(tree.work() / kProblems),
            "sta_102_2016.csv: the file gives no elevation and there is no station inventory, "
            "so the station keeps the elevation it had\n"
            "en_climate_daily_NS_8202251_2017_P1D.csv is not read: there is no station inventory "
            "to match its Climate ID 8202251 to a station of met_sta_list.txt (put \"Station "
            "Inventory EN.csv\" in this folder or give --inventory FILE)\n"
            "no climate file of 2017 was read\n");
  EXPECT_NE(run.out.find(" sta_102_2017.csv not found\n"), std::string::npos)
      << "without an inventory a download name is not looked for";
  // The column is named after the file's HALIFAX INT'L A, not after the list's HALIFAX: the blank
  // becomes an underscore and nine characters are kept.
  EXPECT_NE(
      ReadFile(tree.root() / "raing" / "20160101_rag.tb0").find("   :ColumnName      HALIFAX_I \n"),
      std::string::npos);
}

// Station 101 lacks all but its longitude, so its name, latitude 44.70 and elevation 12 come from
// the inventory. Station 102 lacks just the elevation and takes 3.0. Station 103 has two downloads
// with one Climate ID; neither is preferred, and it appears as a no_data column and not in the xyz
// file.
TEST(QuarnArchive, TheInventorySuppliesOnlyWhatAFileLacks) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("NO POSITION", "101") + StationLine("FULL", "102") +
                                     StationLine("TWO DOWNLOADS", "103"));
  // A classic file without name, latitude and elevation lines: read, not refused.
  tree.Write("sta_101_2016.csv", "\"Longitude\",\"-64.00\"\n" + std::string(kColumnTitles) +
                                     DailyRecords(2016, 0, 2, "1.0", "-1.0", "0.5"));
  tree.Write("sta_102_2016.csv", ClimateFile(2016, 2, "1.0", "-1.0", "0.5"));
  tree.Write("en_climate_daily_NS_8203333_2016_P1D.csv", TodaysFile(2, true));
  tree.Write("en_climate_daily_NB_8203333_2016_P1D.csv", TodaysFile(2, true));
  // The last two rows are unusable: x1 is no number, and 102 is already taken. The elevation of 3.
  // checked below shows that the first row for a station stands, not the later 5.0.
  tree.Write(
      "inventory.csv",
      InventoryText({InventoryRow("BEDFORD BASIN", "8201111", "101", "44.70", "-63.60", "12.0"),
                     InventoryRow("FULL", "8202222", "102", "1.0", "2.0", "3.0"),
                     InventoryRow("TWO", "8203333", "103", "44.0", "-63.0", "5.0"),
                     InventoryRow("BAD", "8204444", "x1", "44.0", "-63.0", "5.0"),
                     InventoryRow("AGAIN", "8205555", "102", "44.0", "-63.0", "5.0")}));
  const ProgramRun run = tree.RunWith({"--inventory", "inventory.csv", "2016"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(tree.work() / "2016_met_stations.xyz"),
            "        -64.000         44.700    1\n       -100.000         50.000    2\n");
  const std::string rain = ReadFile(tree.root() / "raing" / "20160101_rag.tb0");
  EXPECT_NE(rain.find("   :ColumnName      BEDFORD_B TEST_STAT   no_data \n"), std::string::npos)
      << rain;
  EXPECT_NE(rain.find("   :ColumnLocationX   -64.0000 -100.0000    0.0000\n"), std::string::npos)
      << "a file's own position wins over the inventory's";
  EXPECT_NE(rain.find("   :Elevation              12.        3.        0.\n"), std::string::npos)
      << "the elevations the files lack come from the inventory";
  EXPECT_EQ(ReadFile(tree.work() / kProblems),
            "inventory.csv: 2 rows skipped: 1 without a whole-number Station ID, 1 repeating an "
            "earlier Station ID\n"
            "sta_103_2016.csv is missing and 2 downloads have Climate ID 8203333: "
            "en_climate_daily_NB_8203333_2016_P1D.csv en_climate_daily_NS_8203333_2016_P1D.csv; "
            "none of them is read\n");
}

TEST(QuarnArchive, RecordsOffTheirDayAreNamed) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("GAP", "101") + StationLine("LAST YEAR", "102") +
                                     StationLine("TRAILING BLANKS", "103"));
  // 2013 without its 10 March: every later record is one day early.
  tree.Write("sta_101_2013.csv", ClimateFile(2013, 68, "1.0", "-1.0", "0.5") +
                                     DailyRecords(2013, 69, 296, "1.0", "-1.0", "0.5"));
  tree.Write("sta_102_2013.csv", ClimateFile(2012, 3, "1.0", "-1.0", "0.5"));
  tree.Write("sta_103_2013.csv", ClimateFile(2013, 3, "1.0", "-1.0", "0.5") + "  \n\t\n\n");
  const ProgramRun run = tree.RunWith({"--strict", "2013"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(ReadFile(tree.work() / kProblems),
            "sta_101_2013.csv line 73: the record dated \"2013-03-11\" is placed on 2013-03-10 "
            "(day 69); records off their day in this file: 296\n"
            "sta_102_2013.csv line 5: the record dated \"2012-01-01\" is placed on 2013-01-01 "
            "(day 1); records off their day in this file: 3\n"
            "sta_102_2013.csv: 3 records are of 2012, not of 2013 as the file name says\n");
  EXPECT_EQ(run.err,
            "quarn: 0 files refused, 2 files with misplaced dates, 0 header values unusable; see "
            "\"Quarn_problems reading.txt\"\n");
  // The blank lines at the end of the third file are no records: N is 364, the first
  // file's count.
  EXPECT_NE(ReadFile(tree.work() / "Quarn_info.txt").find(" station 4 data_flag T 364\n"),
            std::string::npos);
}

TEST(QuarnArchive, AResavedClassicFileReadsLikeItsOriginal) {
  QuarnTree original;
  original.Write("met_sta_list.txt", StationLine("CALGARY", "101"));
  // The records are unquoted in both files because quotes change how an empty precipitation field
  // reads, and day 0 has one. Only the lines above the records can then differ.
  original.Write("sta_101_2016.csv", ClassicTwin(3, false));
  // ReadFile gives an empty string for a missing file, so a first run that failed could make the
  // comparison below pass on nothing.
  ASSERT_EQ(original.RunWith({"2016"}).status, 0);

  // The same file after a spreadsheet dropped every quote, header lines included.
  QuarnTree resaved;
  resaved.Write("met_sta_list.txt", StationLine("CALGARY", "101"));
  resaved.Write("sta_101_2016.csv", Resaved(ClassicTwin(3, false)));
  const ProgramRun run = resaved.RunWith({"2016"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* file :
       {"raing/20160101_rag.tb0", "tempg/20160101_tag.tb0", "raing/met/2016_met_stations.xyz"}) {
    EXPECT_EQ(WithoutCreationDate(ReadFile(resaved.root() / file)),
              WithoutCreationDate(ReadFile(original.root() / file)))
        << file;
  }
}

// A missing inventory under the default name is no error, as the test without one shows, but one
// that is found and malformed, or named by option and unreadable, ends the run with status 1.
TEST(QuarnArchive, AnInventoryThatCannotBeUsedStopsTheRun) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("ONE", "101"));
  tree.Write("Station Inventory EN.csv", "\"Name\",\"Province\"\n");
  const ProgramRun broken = tree.RunWith({"2016"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(
      broken.err.starts_with("in Quarn: Station Inventory EN.csv is not a station inventory: "))
      << broken.err;
  // The malformed default file is still in the folder, so the message about nowhere.csv shows that
  // the option takes its place.
  const ProgramRun missing = tree.RunWith({"--inventory=nowhere.csv", "2016"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "in Quarn: the station inventory nowhere.csv cannot be read: No such file or "
            "directory\n");
}

}  // namespace
}  // namespace quarn_test
