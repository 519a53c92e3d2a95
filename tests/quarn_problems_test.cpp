// The mistakes users make with their inputs (a download whose station is not listed, a
// file saved under another station's number, a station list with a line out of shape, a
// run that cannot be done), each named in the problems log and caught by --strict; and
// clean runs, which keep an empty problems log and status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quarn_tree.h"

namespace quarn_test {
namespace {

namespace fs = std::filesystem;

// Each case puts these two texts in place before the run. Finding them again afterwards proves
// that a run which stopped early left the old outputs alone; a run that goes ahead must replace
// the problems log.
constexpr char kEarlierProblems[] = "an earlier run's problem\n";
constexpr char kEarlierSums[] = "an earlier run's sums\n";

// The station location lines of a classic ClimateFile and of a TodaysDownload.
constexpr char kClassicAt[] = "       -100.000         50.000";
// Longitude comes first, then latitude, each right-aligned in 15 columns. The expected positions
// are those of the climate files: the inventory rows below give Halifax as 44 and -63, but the
// station file must show 44.880 and -63.510.
constexpr char kDownloadAt[] = "        -63.510         44.880";

// A classic climate file of 2016 with three days whose header gives `climate_id`.
std::string ClassicWithId(const std::string& climate_id) {
  // The identifier row goes in front of the ordinary header. The text between the quotes is taken
  // as given, so a case can put blanks around the number.
  return "\"Climate Identifier\",\"" + climate_id + "\"\n" +
         ClimateFile(2016, 3, "5.0", "-5.0", "1.0");
}

std::string Download(const std::string& name, const std::string& climate_id) {
  return TodaysDownload(2016, 3, name, climate_id);
}

// "quarn: ..." with the three counts that are always shown, then `more`.
std::string Summary(const std::string& more) {
  // The extra text brings its own leading comma: ", 1 download not read" lands between "0 header
  // values unusable" and the semicolon. Clean runs print no summary, so their cases expect an
  // empty string instead.
  return "quarn: 0 files refused, 0 files with misplaced dates, 0 header values unusable" + more +
         "; see \"Quarn_problems reading.txt\"\n";
}

struct Mistake {
  const char* name;
  std::function<void(const QuarnTree&)> setup;
  std::vector<std::string> arguments;
  // In the cases below 0 is a clean run, 1 a run that had to stop, 2 a usage error, and 3 a run
  // that finished but found problems under --strict.
  int status;
  std::string problems;                 // the whole problems log
  std::string err;                      // the whole of standard error; <root> stands for the tree
  // The choice between a text and nullopt also selects which checks the loop makes on the other
  // outputs.
  std::optional<std::string> stations;  // 2016_met_stations.xyz; nullopt: nothing written
};

TEST(QuarnProblems, EveryMistakeIsNamedAndStrictCatchesIt) {
  // The common starting point: one listed station with a readable file of 2016. Cases that need a
  // longer list call this first and then write met_sta_list.txt again, which replaces the one-line
  // list.
  const auto one_station = [](const QuarnTree& tree) {
    tree.Write("met_sta_list.txt", StationLine("ONE", "101"));
    tree.Write("sta_101_2016.csv", ClimateFile(2016, 3, "5.0", "-5.0", "1.0"));
  };
  // The last column is a running number from 1, not the station number 101.
  const std::string one_read = std::string(kClassicAt) + "    1\n";
  // A 5-digit station number with one blank too many before it: 58 characters.
  const std::string wide = StationLine("WIDE", " 51442");
  const Mistake cases[] = {
      {"a download without an inventory to match it",
       [&](const QuarnTree& tree) {
         // The good station stays in place, so the case also shows that an unread download does
         // not keep the other files from being read.
         one_station(tree);
         tree.Write("en_climate_daily_NS_8202251_2016_P1D.csv", Download("HALIFAX", "8202251"));
       },
       {"--strict", "2016"},
       3,
       "en_climate_daily_NS_8202251_2016_P1D.csv is not read: there is no station inventory to "
       "match its Climate ID 8202251 to a station of met_sta_list.txt (put \"Station Inventory "
       "EN.csv\" in this folder or give --inventory FILE)\n",
       Summary(", 1 download not read"),
       one_read},
      {"downloads of stations missing from the list",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // The two downloads fail at different steps. 8202251 is found here and leads to station
         // 102, which the list lacks; 8209999 is not found here at all. Each gets its own wording
         // in the log, and the summary counts both as 2 downloads not read.
         tree.Write(
             "Station Inventory EN.csv",
             InventoryText({InventoryRow("ONE", "8201111", "101", "50", "-100", "1"),
                            InventoryRow("HALIFAX INTL", "8202251", "102", "44", "-63", "1")}));
         tree.Write("en_climate_daily_NS_8202251_2016_P1D.csv", Download("HALIFAX", "8202251"));
         tree.Write("en_climate_daily_NS_8209999_2016_P1D.csv", Download("NEW", "8209999"));
       },
       {"--strict", "2016"},
       3,
       "en_climate_daily_NS_8202251_2016_P1D.csv is not read: no station of met_sta_list.txt has "
       "Climate ID 8202251 in the station inventory, which gives it to station 102, HALIFAX INTL\n"
       "en_climate_daily_NS_8209999_2016_P1D.csv is not read: no station of met_sta_list.txt has "
       "Climate ID 8209999 in the station inventory, which has no station with it\n",
       Summary(", 2 downloads not read"),
       one_read},
      {"classic files of the year whose number no station has",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // The number of OXBOW is " 57" with its leading blank, and the file name is built from
         // those three columns. Only "sta_ 57_2016.csv" would match, so the file without the blank
         // is reported.
         tree.Write("met_sta_list.txt", StationLine("ONE", "101") + StationLine("OXBOW", " 57"));
         tree.Write("sta_102_2016.csv", ClimateFile(2016, 3, "5.0", "-5.0", "1.0"));
         // The same unlisted station, but in a year outside the run: it adds no line to the log,
         // and the count stays at 2.
         tree.Write("sta_102_2015.csv", ClimateFile(2015, 3, "5.0", "-5.0", "1.0"));
         tree.Write("sta_57_2016.csv", ClimateFile(2016, 3, "5.0", "-5.0", "1.0"));
       },
       {"--strict", "2016"},
       3,
       "sta_102_2016.csv is not read: no station of met_sta_list.txt has the number 102\n"
       "sta_57_2016.csv is not read: the file of station 57 is named \"sta_ 57_2016.csv\", with "
       "the number right-aligned in 3 columns\n",
       Summary(", 2 downloads not read"),
       one_read},
      {"files of another station, in both layouts, are still read",
       [](const QuarnTree& tree) {
         tree.Write("met_sta_list.txt",
                    StationLine("OTTAWA", "101") + StationLine("HALIFAX", "102"));
         tree.Write(
             "Station Inventory EN.csv",
             InventoryText({InventoryRow("OTTAWA CDA", "6105976", "101", "45", "-75", "1"),
                            InventoryRow("HALIFAX INTL", "8202251", "102", "44", "-63", "1")}));
         // The inventory gives 6105976 to station 101, so the identifier in this file contradicts
         // the number in its name. Such a file is reported but still used, which is why both
         // stations appear in the expected station file.
         tree.Write("sta_101_2016.csv", ClassicWithId("1108395"));
         tree.Write("sta_102_2016.csv", Download("VANCOUVER INTL A", "1108395"));
       },
       {"--strict", "2016"},
       3,
       "sta_101_2016.csv gives Climate ID 1108395, but station 101 is OTTAWA CDA, Climate ID "
       "6105976, in the station inventory\n"
       "sta_102_2016.csv gives Climate ID 1108395, but station 102 is HALIFAX INTL, Climate ID "
       "8202251, in the station inventory\n",
       Summary(", 2 files of another station"),
       one_read + kDownloadAt + "    2\n"},
      {"a station-list line with one blank too many",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // The bad line is the second one, and the log must give that number. Skipping it leaves
         // station 101 to be read as usual.
         tree.Write("met_sta_list.txt", StationLine("ONE", "101") + wide);
       },
       {"--strict", "2016"},
       3,
       "met_sta_list.txt line 2 is skipped: it has 58 characters, not 55 to 57: \"" +
           wide.substr(0, 58) + "\"\n",
       Summary(", 1 station-list line skipped"),
       one_read},
      {"a listed station that the inventory does not hold",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // The five-digit number fits the line, so the line itself is accepted. The station has no
         // climate file either, but the log names just its absence from the inventory.
         tree.Write("met_sta_list.txt", StationLine("ONE", "101") + StationLine("GONE", "77777"));
         tree.Write("Station Inventory EN.csv",
                    InventoryText({InventoryRow("ONE", "8201111", "101", "50", "-100", "1")}));
       },
       {"--strict", "2016"},
       3,
       "station 77777 (met_sta_list.txt line 2) is not in the station inventory\n",
       Summary(", 1 station not in the inventory"),
       one_read},
      {"a station list without a station stops the run before any file is written",
       [](const QuarnTree& tree) { tree.Write("met_sta_list.txt", "\n"); },
       {"--strict", "2016"},
       1,
       kEarlierProblems,
       "in Quarn: met_sta_list.txt in <root>/raing/met lists no station: its lines are blank\n",
       std::nullopt},
      {"a record cut short on its own day",
       [&](const QuarnTree& tree) {
         one_station(tree);
         tree.Write("sta_101_2016.csv", ClimateFile(2016, 2, "5.0", "-5.0", "1.0") +
                                            "\"2016-01-03\",\"2016\",\"01\",\"03\",\"\"\n" +
                                            DailyRecords(2016, 3, 1, "5.0", "-5.0", "1.0"));
       },
       {"--strict", "2016"},
       3,
       "sta_101_2016.csv line 7: the record dated \"2016-01-03\" could not be read\n",
       Summary(", 1 file with unreadable records"),
       one_read},
      {"a year in which no station's file was read",
       one_station,
       {"--strict", "2015", "2016"},
       3,
       "no climate file of 2015 was read\n",
       Summary(", 1 year without a climate file read"),
       one_read},
      {"a last year before the first is a usage error and touches no file",
       one_station,
       {"--strict", "2016", "2015"},
       2,
       kEarlierProblems,
       "quarn: LAST_YEAR: '2015' is before FIRST_YEAR '2016'\n"
       "Run with --help for more information.\n",
       std::nullopt},
      {"no temperature folder stops the run before any file is written",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // This call removes a folder only while it is empty and throws otherwise, so it relies on
         // the tree having no files in tempg.
         fs::remove(tree.root() / "tempg");
       },
       {"--strict", "2016"},
       1,
       kEarlierProblems,
       "in write_r2c @ 83\nthe folder <root>/tempg does not exist, so "
       "../../tempg/20160101_tag.tb0 cannot be written\n",
       std::nullopt},
      {"clean: classic files, no inventory, files of other years",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // In a run of 2015 the unlisted station 102 and the download without an inventory would
         // be problems. The run is for 2016, so these three files must pass without a word.
         tree.Write("sta_101_2015.csv", ClimateFile(2015, 3, "5.0", "-5.0", "1.0"));
         tree.Write("sta_102_2015.csv", ClimateFile(2015, 3, "5.0", "-5.0", "1.0"));
         tree.Write("en_climate_daily_NS_8202251_2015_P1D.csv", Download("HALIFAX", "8202251"));
       },
       {"--strict", "2016"},
       0,
       "",
       "",
       one_read},
      {"clean: a download and a classic file through the inventory",
       [](const QuarnTree& tree) {
         // Here the stations are listed as Halifax first, so the download's position is expected
         // on the first line and the classic file's on the second.
         tree.Write("met_sta_list.txt",
                    StationLine("HALIFAX", "101") + StationLine("OTTAWA", "102"));
         tree.Write(
             "Station Inventory EN.csv",
             InventoryText({InventoryRow("HALIFAX INTL", "8202251", "101", "44", "-63", "1"),
                            InventoryRow("OTTAWA CDA", "6105976", "102", "45", "-75", "1")}));
         tree.Write("en_climate_daily_NS_8202251_2016_P1D.csv", Download("HALIFAX", "8202251"));
         // The blanks around the identifier must not count as a difference from the inventory's
         // 6105976; otherwise this run would report a file of another station.
         tree.Write("sta_102_2016.csv", ClassicWithId(" 6105976 "));
         // The station's own download beside its classic file: the classic file is read.
         tree.Write("en_climate_daily_ON_6105976_2016_P1D.csv", Download("OTTAWA", "6105976"));
       },
       {"--strict", "2016"},
       0,
       "",
       "",
       std::string(kDownloadAt) + "    1\n" + kClassicAt + "    2\n"},
  };
  for (const Mistake& c : cases) {
    // A new tree for each case keeps files of one mistake from showing up in the next.
    QuarnTree tree;
    tree.Write(kProblems, kEarlierProblems);
    tree.Write("sta_precip_sum.txt", kEarlierSums);
    // The setup runs after the earlier outputs are in place and before the program starts, so it
    // works on a complete tree and can take parts away.
    c.setup(tree);
    const ProgramRun run = tree.RunWith(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(ReadFile(tree.work() / kProblems), c.problems) << c.name;
    // InTree puts this tree's own path where the expected text says <root>, since that path is not
    // known when the table is written.
    EXPECT_EQ(run.err, tree.InTree(c.err)) << c.name;
    if (c.stations) {
      EXPECT_EQ(ReadFile(tree.work() / "2016_met_stations.xyz"), *c.stations) << c.name;
    } else {
      // A run that stops must leave the old sums as they were and must not create the information
      // file or the first day's rain file.
      EXPECT_EQ(ReadFile(tree.work() / "sta_precip_sum.txt"), kEarlierSums) << c.name;
      EXPECT_FALSE(fs::exists(tree.work() / "Quarn_info.txt")) << c.name;
      EXPECT_FALSE(fs::exists(tree.root() / "raing" / "20160101_rag.tb0")) << c.name;
    }
  }
}

}  // namespace
}  // namespace quarn_test
