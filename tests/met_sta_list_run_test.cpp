// met-sta-list on a small made-up inventory: the selections of command lines, through its
// options and selection; then end-to-end runs of the program: the station list as quarn's
// station-list reader takes it, the limit of 999 stations, selections that meet nothing,
// the inventory's horizon, the download script (run with a stand-in for curl), the files
// kept when a run fails, the inventory never written over, and the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "listed_stations.h"
#include "options.h"
#include "program_run.h"
#include "selection.h"
#include "station_inventory.h"
#include "test_data.h"

namespace {

namespace fs = std::filesystem;
using listed_stations::StationsAsQuarnReadsThem;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;

// Names a fixture in the inventory folder of the test data. Tests read these files and compare
// against them, but write only to copies in a scratch directory.
fs::path Data(const std::string& name) {
  return test_data::Dir() / "inventory" / name;
}

// The title line of an inventory with the columns read and no others.
constexpr char kTitleLine[] =
    "Name,Province,Climate ID,Station ID,Latitude (Decimal Degrees),"
    "Longitude (Decimal Degrees),Elevation (m),DLY First Year,DLY Last Year\n";

// Runs met-sta-list with `arguments` in `directory`.
ProgramRun RunIn(const fs::path& directory, const std::vector<std::string>& arguments) {
  // The directory is where the program runs, so relative names in `arguments`, such as "list.txt",
  // and the default inventory name resolve there and not where the test binary was started.
  return program_run::Run(MET_STA_LIST_PATH, arguments, {.directory = directory});
}

// A scratch directory holding an inventory under its default name: the made-up one of
// tests/data, or kTitleLine followed by `rows`.
class InventoryDir {
 public:
  InventoryDir() { dir_.Write("Station Inventory EN.csv", ReadFile(Data("archive_form.csv"))); }
  explicit InventoryDir(const std::string& rows) {
    dir_.Write("Station Inventory EN.csv", kTitleLine + rows);
  }
  const fs::path& path() const { return dir_.path(); }
  const ScratchDir& dir() const { return dir_; }

  ProgramRun Run(const std::vector<std::string>& arguments) const {
    return RunIn(dir_.path(), arguments);
  }

 private:
  ScratchDir dir_;
};

// The options met-sta-list reads from `arguments` (the words after the program name).
met_sta_list::Options ParsedOptions(const std::vector<std::string>& arguments) {
  // EXPECT is used because ASSERT returns without a value and so compiles only in functions
  // returning void. After a command line that fails to parse, the caller therefore goes on with
  // whatever was filled in, and the reported failure is the one to look at first.
  met_sta_list::Options options;
  EXPECT_EQ(met_sta_list::ParseCommandLine(arguments, options), std::nullopt);
  return options;
}

// The named stations (--id, --climate-id) are one set; the other criteria narrow it.
TEST(MetStaList, SelectsTheNamedStationsThatMeetEveryOtherCriterion) {
  // Repeated values of one option widen it: alberta and qc give 57 and 27211. Different options
  // narrow each other, except that --id and --climate-id add up. The expected order is the
  // inventory's, not that of the arguments or the numbers: --id 10000 --id 707 gives 707 first,
  // and the box gives 1234 last. 0707 is read as decimal 707, and provinces, names and Climate IDs
  // match in either case.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::int32_t> stations;
  } cases[] = {
      {{"--province", "ON"}, {5097}},
      {{"--province", "alberta", "--province", "qc"}, {57, 27211}},
      {{"--id", "10000", "--id", "707"}, {707, 10000}},
      {{"--id=10000", "--id=0707", "--"}, {707, 10000}},
      {{"--climate-id", "702721a"}, {27211}},
      {{"--id", "707", "--climate-id", "702721a"}, {707, 27211}},
      {{"--climate-id", "702721A", "--id", "707", "--province", "QC"}, {27211}},
      {{"--box", "-114", "45.31", "-73.61", "51"}, {57, 5097, 27211, 1234}},
      {{"--box=-114", "45.31", "-73.61", "51", "--province=MB"}, {1234}},
      {{"--name", "Ridge"}, {27211}},
      {{"--name", "coulee"}, {57}},
      {{"--daily", "2015", "2016"}, {57, 10000, 27211, 123456}},
      {{"--daily", "1998", "2000", "--province", "ontario"}, {5097}},
      // reporting in the inventory's last year, 2019
      {{"--daily", "2020", "2030"}, {27211, 123456}},
  };
  const station_inventory::Inventory inventory =
      station_inventory::ReadInventory(ReadFile(Data("archive_form.csv")));
  // The horizon comes from the whole inventory before anything is selected, so narrowing by
  // province or name cannot move the year up to which stations count as still reporting.
  const met_sta_list::Horizon horizon = met_sta_list::HorizonOf(inventory);
  for (const auto& c : cases) {
    // Joins the arguments into a label, so that a failure in this loop shows which command line it
    // belongs to.
    std::string what;
    for (const std::string& argument : c.arguments) what += argument + ' ';
    SCOPED_TRACE(what);
    std::vector<std::int32_t> selected;
    // Before C++23 the temporary Options dies before the first pass of this loop, so what Select
    // returns must not refer back to the criteria. Station 123456 is expected here although no
    // list can carry it: the limit of 99999 applies when the list is written, not in Select.
    for (const station_inventory::Station* station :
         met_sta_list::Select(inventory, ParsedOptions(c.arguments).criteria, horizon)) {
      selected.push_back(station->station_id);
    }
    EXPECT_EQ(selected, c.stations);
  }
}

// Follows one selection from the command line to the file and back through quarn's reader. With -o
// the list goes to the file and standard output stays empty, while the notes still go to standard
// error.
TEST(MetStaList, WritesStationLinesThatQuarnReadsUnchanged) {
  const InventoryDir inventory;
  const ProgramRun run = inventory.Run({"--daily", "2015", "2016", "-o", "met_sta_list.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string list = ReadFile(inventory.path() / "met_sta_list.txt");
  // The name fills 40 characters, then come the province, a space and the Station ID,
  // right-aligned in at least three characters. So 57 becomes " 57" while 10000 takes five, which
  // shifts the columns after it. The last two fields are the first daily year and whether there
  // are daily data.
  EXPECT_EQ(list,
            "ASPEN COULEE                            AB  57   1988 Y\n"
            "DUNMORE HARBOUR                         NL 10000   1971 Y\n"
            "ELM RIDGE'S FARM                        QC 27211   2001 Y\n");
  EXPECT_EQ(StationsAsQuarnReadsThem(list), (std::vector<std::int32_t>{57, 10000, 27211}));
  // Four stations meet 2015 to 2016, but 123456 exceeds 99999 and is left out with a note instead
  // of failing the run, which leaves 3. The total of 8 does not count the three skipped rows.
  EXPECT_EQ(run.err,
            "met-sta-list: Station Inventory EN.csv: skipped 2 rows without a Station ID (lines "
            "11, 12) and 1 row repeating an earlier Station ID (line 13)\n"
            "met-sta-list: left out FIR LAKE (AUTO) (Station ID 123456): a station list carries "
            "Station IDs up to 99999\n"
            "met-sta-list: 3 of 8 stations of Station Inventory EN.csv listed in "
            "met_sta_list.txt\n");

  // The leading "./" makes the output name differ from the inventory's as text, so comparing the
  // two strings would not be enough to notice that they are one file.
  const ProgramRun over = inventory.Run({"--id", "57", "-o", "./Station Inventory EN.csv"});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.err,
            "met-sta-list: \"./Station Inventory EN.csv\" is the inventory itself: write to "
            "another file\n");
  EXPECT_EQ(ReadFile(inventory.path() / "Station Inventory EN.csv"),
            ReadFile(Data("archive_form.csv")));
}

TEST(MetStaList, RefusesToWriteOverTheInventoryUnderAnyName) {
  const InventoryDir inventory;
  const fs::path file = inventory.path() / "Station Inventory EN.csv";
  // A relative symlink target is resolved from the folder holding the link, so the bare file name
  // is right here whatever the test's own working directory is.
  fs::create_symlink("Station Inventory EN.csv", inventory.path() / "link.csv");
  // A hard link has no target path to follow. It can be recognised only by the identity of the
  // file, which is why it is tested apart from the symlink.
  fs::create_hard_link(file, inventory.path() / "hard.csv");
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--id", "57", "-o", "link.csv"},
       "met-sta-list: \"link.csv\" is the inventory itself: write to another file\n"},
      {{"--id", "57", "-o", "hard.csv"},
       "met-sta-list: \"hard.csv\" is the inventory itself: write to another file\n"},
      {{"--id", "57", "--daily", "2015", "2016", "-o", "list.txt", "--download-script", "hard.csv"},
       "met-sta-list: \"hard.csv\" is the inventory itself: write to another file\n"},
      {{"--id", "57", "-o", "list.txt", "--threads", "link.csv"},
       "met-sta-list: \"link.csv\" is the inventory itself: write to another file\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = inventory.Run(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    // Checked after every case, because the cases share one inventory and damage done by one would
    // otherwise carry over into the next.
    EXPECT_EQ(ReadFile(file), ReadFile(Data("archive_form.csv")));
    EXPECT_FALSE(fs::exists(inventory.path() / "list.txt"));
  }
}

// Covers the edges of the line format: a name too long, an unknown province, a missing year, and a
// cut that would fall inside a character.
TEST(MetStaList, CutsLongNamesAndMarksStationsWithoutDailyYears) {
  ScratchDir dir;
  // The first name is quoted because it contains a comma. In the second, the two bytes of the
  // accented letter would be bytes 40 and 41. The escape \x89 ends at the T only because T is not
  // a hexadecimal digit; a letter from A to F there would become part of it.
  dir.Write("inventory.csv",
            std::string(kTitleLine) +
                "\"A NAME OF MORE THAN FORTY CHARACTERS, CUT AT 40\",ATLANTIS,1,7,,,,,\n"
                "STATION OF THE NORTHERN LAKE AT ROAD EN\xC3\x89TANG,QUEBEC,2,4,,,,1990,\n");
  const ProgramRun run = RunIn(dir.path(), {"--inventory", "inventory.csv", "--name", "A"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first name is cut at exactly 40 bytes, its unknown province ATLANTIS becomes two blanks
  // and its missing year four. The second name stops at 39 bytes and is padded with a space, so no
  // half of a UTF-8 character is written. It has a first year but no last one, so the year is
  // printed and the mark is still N.
  EXPECT_EQ(run.out,
            "A NAME OF MORE THAN FORTY CHARACTERS, CU     7        N\n"
            "STATION OF THE NORTHERN LAKE AT ROAD EN QC   4   1990 N\n");
  EXPECT_EQ(StationsAsQuarnReadsThem(run.out), (std::vector<std::int32_t>{7, 4}));
}

// Tries one station more than a list may hold. The selection is refused whole and not cut to the
// first 999.
TEST(MetStaList, RefusesMoreThan999StationsAndWritesNothing) {
  std::string rows;
  for (int id = 1; id <= 1000; ++id) {
    // Every row has the same position and the same years, so the province, the years and a box
    // around 75 W 45 N select all 1000; only the name can tell the stations apart.
    rows += "STATION " + std::to_string(id) + ",ONTARIO,60" + std::to_string(id) + "," +
            std::to_string(id) + ",45,-75,100,2000,2010\n";
  }
  const InventoryDir inventory(rows);
  // Asks for both files, so that the checks below show neither is started before the count is
  // known.
  const ProgramRun too_many = inventory.Run({"--province", "ON", "--daily", "2000", "2001", "-o",
                                             "list.txt", "--download-script", "get.sh"});
  EXPECT_EQ(too_many.status, 1);
  EXPECT_EQ(too_many.out, "");
  EXPECT_EQ(too_many.err,
            "met-sta-list: 1000 stations meet the criteria, but a station list holds at most "
            "999: narrow the selection\n");
  EXPECT_FALSE(fs::exists(inventory.path() / "list.txt"));
  EXPECT_FALSE(fs::exists(inventory.path() / "get.sh"));

  // The box holds all 1000 stations and the name brings them down to 112. The limit thus applies
  // to what is left after every criterion, not to the size of the inventory or to what a single
  // criterion meets.
  const ProgramRun just_enough =
      inventory.Run({"--box", "-75.5", "44.5", "-74.5", "45.5", "--name", "STATION 1"});
  EXPECT_EQ(just_enough.status, 0) << just_enough.err;  // 1, 10-19, 100-199 and 1000
  EXPECT_EQ(StationsAsQuarnReadsThem(just_enough.out).size(), 1u + 10u + 100u + 1u);
}

// A selection that no station meets is an error: the message says which criteria no
// station meets, and neither the list nor the script is written (an existing list stays).
TEST(MetStaList, RefusesASelectionThatNoStationMeets) {
  const std::string kOf =
      "met-sta-list: no station selected: no station of Station Inventory "
      "EN.csv meets ";
  // The count beside each criterion is what it meets alone, which shows the user where the
  // conflict lies: 707 exists and Alberta has a station, but they are not the same one. The
  // Ontario station 5097 meets 1998 to 2000 in the test of selections but not 1999 to 2000 here,
  // as its daily data end in 1998. The box is given latitude first, yet 45 is a valid longitude
  // and -76 a valid latitude, so it counts as an empty selection and not as a usage error.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--id", "707", "--province", "AB"},
       kOf + "all of: --id 707 (1 station), --province AB (1 station)\n"},
      {{"--province", "ontario", "--daily", "1999", "2000", "--download-script", "get.sh"},
       kOf + "all of: --province ON (1 station), --daily 1999 2000 (3 stations)\n"},
      {{"--id", "99999", "--name", "zzz"},
       "met-sta-list: --id 99999: no station of Station Inventory EN.csv has Station ID 99999\n" +
           kOf + "--id 99999, nor --name \"zzz\"\n"},
      {{"--box", "45", "-76", "46", "-75"}, kOf + "--box 45 -76 46 -75 (WEST SOUTH EAST NORTH)\n"},
      {{"--id", "123456"},
       "met-sta-list: left out FIR LAKE (AUTO) (Station ID 123456): a station list carries "
       "Station IDs up to 99999\n"
       "met-sta-list: no station listed: the stations that meet the criteria have Station IDs "
       "above 99999, which a station list cannot carry\n"},
  };
  // The inventory is read before the selection is made, so this note comes ahead of every error in
  // the table.
  const std::string kSkipped =
      "met-sta-list: Station Inventory EN.csv: skipped 2 rows without a Station ID (lines 11, "
      "12) and 1 row repeating an earlier Station ID (line 13)\n";
  const InventoryDir inventory;
  // Recognisable text, so that a list emptied or replaced by a failed run shows up in the
  // comparison after each case.
  inventory.dir().Write("list.txt", "the list of an earlier run\n");
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", "list.txt"});
    const ProgramRun run = inventory.Run(arguments);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kSkipped + c.err);
    EXPECT_EQ(ReadFile(inventory.path() / "list.txt"), "the list of an earlier run\n");
    EXPECT_FALSE(fs::exists(inventory.path() / "get.sh"));
  }
}

// The inventory is a snapshot: a station whose daily data reach the latest year of daily
// data in the whole inventory was still reporting then, and counts as reporting after it.
TEST(MetStaList, TakesStationsReportingAtTheInventorysHorizonToReportAfterIt) {
  // The fixture is dated 2024-03-01 but its daily data end in 2019. Being made in March does not
  // move the limit back to 2018, since the latest year of data is not the year of the snapshot.
  const InventoryDir inventory;
  const ProgramRun run = inventory.Run(
      {"--climate-id", "702721A", "--daily", "2019", "2020", "--download-script", "get.sh"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(StationsAsQuarnReadsThem(run.out), (std::vector<std::int32_t>{27211}));
  // Only the end is compared, because the note about skipped rows comes first. The two downloads
  // are 2019, which the inventory lists, and 2020, which is asked for only because the station
  // counts as still reporting.
  EXPECT_TRUE(run.err.ends_with(
      "met-sta-list: the inventory of 2024-03-01 lists daily data up to 2019; 1 station still "
      "reporting then is taken to report after 2019 too\n"
      "met-sta-list: 1 of 8 stations of Station Inventory EN.csv listed\n"
      "met-sta-list: 2 downloads in get.sh\n"))
      << run.err;
  // The opening quote has no partner here: the address stops after the Climate ID, and the year
  // and closing quote are added for each expected line.
  const std::string address =
      "'https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv&climate_id=702721A";
  EXPECT_NE(ReadFile(inventory.path() / "get.sh")
                .find("# ELM RIDGE'S FARM (QC, Climate ID 702721A, Station ID 27211, daily data "
                      "2001-2019, still reporting when the inventory was made)\n"
                      "fetch '702721A' 2019 'sta_27211_2019.csv' " +
                      address +
                      "&Year=2019&Month=1&Day=1&timeframe=2&submit=Download+Data'\n"
                      "fetch '702721A' 2020 'sta_27211_2020.csv' " +
                      address + "&Year=2020&Month=1&Day=1&timeframe=2&submit=Download+Data'\n"),
            std::string::npos);

  // Without a date line the note leaves out the date. The horizon is 2010, so LATE and LATER count
  // as reporting in 2011 and 2012, while EARLY, which ended in 2005, does not.
  const InventoryDir reporting(
      "EARLY,ONTARIO,1,1,45,-75,100,1990,2005\n"
      "LATE,ONTARIO,2,2,45,-75,100,2000,2010\n"
      "LATER,ONTARIO,3,3,45,-75,100,2008,2010\n");
  const ProgramRun two = reporting.Run({"--daily", "2011", "2012"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(StationsAsQuarnReadsThem(two.out), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(two.err,
            "met-sta-list: the inventory lists daily data up to 2010; 2 stations still reporting "
            "then are taken to report after 2010 too\n"
            "met-sta-list: 2 of 3 stations of Station Inventory EN.csv listed\n");
  // A range that does not pass 2010 needs no assumption, so the note is gone. Sharing one year
  // with the range is enough: EARLY has only 2005 in common with it, and LATER begins in 2008, and
  // both are listed.
  const ProgramRun within = reporting.Run({"--daily", "2005", "2010"});
  EXPECT_EQ(within.err, "met-sta-list: 3 of 3 stations of Station Inventory EN.csv listed\n");
}

// A snapshot made from January to March lacks that year's data of many stations still
// reporting: those whose daily data reach the year before count as reporting too. From
// April on, and never beyond the latest year of the inventory, the year of the snapshot.
TEST(MetStaList, JudgesStationsStillReportingByTheInventorysDate) {
  // The title line is part of this text because the date line has to come before it. InventoryDir
  // puts the title first and so cannot build such a file.
  const std::string kRows =
      "Name,Province,Climate ID,Station ID,Latitude (Decimal Degrees),"
      "Longitude (Decimal Degrees),Elevation (m),DLY First Year,DLY Last Year\n"
      "CLOSED,ONTARIO,1,1,45,-75,100,1990,2017\n"
      "LAST YEAR,ONTARIO,2,2,45,-75,100,2000,2018\n"
      "THIS YEAR,ONTARIO,3,3,45,-75,100,2008,2019\n";
  // With January 2019 and data up to 2019 the limit is one year back: stations 2 and 3 reach 2018
  // and count, station 1 ends in 2017 and does not. With April 2019, with February 2023 (not the
  // year of the latest data) or with no date, the limit stays 2019 and only station 3 is left. The
  // date lines also vary in form: one follows a UTF-8 byte order mark, one is quoted.
  const struct {
    std::string date_line;
    std::vector<std::int32_t> stations;
    std::string note;
  } cases[] = {
      {"\xEF\xBB\xBFModified Date: 2019-01-04 23:33 UTC\n",
       {2, 3},
       "met-sta-list: the inventory of 2019-01-04 lists daily data up to 2019; 2 stations whose "
       "daily data reach 2018, still reporting then (an inventory made from January to March "
       "lacks that year's data of many stations), are taken to report after their last year "
       "too\n"},
      {"\"Modified Date: 2019-04-01 08:00 UTC\"\n",
       {3},
       "met-sta-list: the inventory of 2019-04-01 lists daily data up to 2019; 1 station still "
       "reporting then is taken to report after 2019 too\n"},
      {"Modified Date: 2023-02-01 08:00 UTC\n",
       {3},
       "met-sta-list: the inventory of 2023-02-01 lists daily data up to 2019; 1 station still "
       "reporting then is taken to report after 2019 too\n"},
      {"",
       {3},
       "met-sta-list: the inventory lists daily data up to 2019; 1 station still reporting then "
       "is taken to report after 2019 too\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date_line);
    ScratchDir dir;
    dir.Write("Station Inventory EN.csv", c.date_line + kRows);
    // 2019 is asked for on purpose: station 2 has no data of that year, so it can be listed only
    // by counting as still reporting, whereas station 3 has 2019 itself.
    const ProgramRun run = RunIn(dir.path(), {"--daily", "2019", "2020"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(StationsAsQuarnReadsThem(run.out), c.stations);
    EXPECT_EQ(run.err, c.note + "met-sta-list: " + std::to_string(c.stations.size()) +
                           " of 3 stations of Station Inventory EN.csv listed\n");
  }
}

TEST(MetStaList, NamesTheFirstFiveSkippedRowsByLine) {
  std::string rows;
  for (int row = 0; row < 6; ++row) rows += "NO NUMBER,ONTARIO,1,,45,-75,100,1990,2005\n";
  // A valid last row gives --id 1 something to select, so the run succeeds and shows that skipped
  // rows are a note and not an error.
  const InventoryDir inventory(rows + "ONE,ONTARIO,1,1,45,-75,100,1990,2005\n");
  const ProgramRun run = inventory.Run({"--id", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(
      run.err.starts_with("met-sta-list: Station Inventory EN.csv: skipped 6 rows "
                          "without a Station ID (lines 2, 3, 4, 5, 6, ...)\n"))
      << run.err;
}

// The expected download script for stations 57, 10000 and 27211 in 2015 and 2016.
constexpr char kScriptStart[] =
    "#!/bin/sh\n"
    "# Downloads the climate archive's daily data of 3 stations, 2015 to 2016 (6 files),\n";

// The download line of the station with `climate_id`, `year` and `file` as the default
// request asks it.
std::string FetchLine(const std::string& climate_id, int year, const std::string& file) {
  // Written out here instead of taken from the program, so a change in the program's default
  // address makes the tests fail. The Climate ID goes in unescaped, which suits the letters and
  // digits used here.
  return "fetch '" + climate_id + "' " + std::to_string(year) + " '" + file +
         "' 'https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv&climate_id=" +
         climate_id + "&Year=" + std::to_string(year) +
         "&Month=1&Day=1&timeframe=2&submit=Download+Data'\n";
}

// The stations come in inventory order, each with one fetch per year: 3 stations by 2 years give
// the 6 files. Station 123456 meets the years too but is missing here, as it is from the list. The
// blank in "sta_ 57_2015.csv" is the padding of the Station ID to three characters, which is why
// the script has to quote its file names.
const std::string kScriptDownloads =
    "\n"
    "# ASPEN COULEE (AB, Climate ID 3010057, Station ID 57, daily data 1988-2016)\n" +
    FetchLine("3010057", 2015, "sta_ 57_2015.csv") +
    FetchLine("3010057", 2016, "sta_ 57_2016.csv") +
    "\n"
    "# DUNMORE HARBOUR (NL, Climate ID 8410000, Station ID 10000, daily data 1971-2016)\n" +
    FetchLine("8410000", 2015, "sta_10000_2015.csv") +
    FetchLine("8410000", 2016, "sta_10000_2016.csv") +
    "\n"
    "# ELM RIDGE'S FARM (QC, Climate ID 702721A, Station ID 27211, daily data 2001-2019)\n" +
    FetchLine("702721A", 2015, "sta_27211_2015.csv") +
    FetchLine("702721A", 2016, "sta_27211_2016.csv") +
    "\n"
    "if [ \"$failed\" -gt 0 ]; then\n"
    "  echo \"$failed of 6 downloads failed\" >&2\n"
    "  exit 1\n"
    "fi\n"
    "echo \"all 6 files are there\"\n";

// A stand-in for curl: writes into the --output file a daily CSV in today's layout of the
// Climate ID and year of the address it was given (one record), and fails as curl --fail
// does for Climate ID 8410000. (The script is run against a real server in
// met_fetch_run_test.)
constexpr char kFakeCurl[] =
    "#!/bin/sh\n"
    "while [ $# -gt 1 ]; do\n"
    "  if [ \"$1\" = --output ]; then out=$2; fi\n"
    "  shift\n"
    "done\n"
    "case $1 in *climate_id=8410000*) echo 'curl: (22) error: 404' >&2; exit 22 ;; esac\n"
    "id=${1#*climate_id=}; id=${id%%&*}\n"
    "year=${1#*Year=}; year=${year%%&*}\n"
    "printf '\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\","
    "\"Year\"\\n\"-1\",\"1\",\"X\",\"%s\",\"%s-01-01\",\"%s\"\\n' \"$id\" \"$year\" "
    "\"$year\" > \"$out\"\n";

// First compares the script's text, then runs it, since a script may look right and still handle
// files or failures wrongly.
TEST(MetStaList, WritesADownloadScriptThatFetchesUnderQuarnsNames) {
  const InventoryDir inventory;
  const ProgramRun run = inventory.Run({"--daily", "2015", "2016", "--download-script", "get.sh"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string script = ReadFile(inventory.path() / "get.sh");
  EXPECT_TRUE(script.starts_with(kScriptStart)) << script;
  EXPECT_TRUE(script.ends_with(kScriptDownloads)) << script;

  // Run it with the stand-in for curl: a valid file there is kept, one that is not is
  // fetched again, a failed download is reported and leaves no file, the others arrive
  // under their names.
  fs::create_directory(inventory.path() / "bin");
  inventory.dir().Write("bin/curl", kFakeCurl);
  // The shell passes over files in PATH that are not executable, so without this the script would
  // reach the real curl, or none.
  fs::permissions(inventory.path() / "bin" / "curl", fs::perms::owner_all);
  const std::string kept =
      "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\"\n"
      "\"-1\",\"1\",\"ASPEN\",\"3010057\",\"2015-01-01\",\"2015\"\n";
  inventory.dir().Write("sta_ 57_2015.csv", kept);
  inventory.dir().Write("sta_ 57_2016.csv", "<html>not a CSV</html>\n");
  // The scratch bin folder goes in front of PATH, so curl is found there first while the script's
  // other tools still come from the system.
  const ProgramRun fetched = program_run::Run(
      "/bin/sh", {"-c", "PATH=\"$PWD/bin:$PATH\" sh get.sh"}, {.directory = inventory.path()});
  // One failure makes the exit status 1 but does not stop the script: the files of 27211 arrive
  // although 10000, which comes before it, failed twice.
  EXPECT_EQ(fetched.status, 1);
  EXPECT_EQ(fetched.out,
            "kept sta_ 57_2015.csv (already there)\n"
            "downloaded sta_ 57_2016.csv\n"
            "downloaded sta_27211_2015.csv\n"
            "downloaded sta_27211_2016.csv\n");
  EXPECT_EQ(fetched.err,
            "FAILED: Climate ID 8410000, year 2015 (sta_10000_2015.csv): the download failed: "
            "curl: (22) error: 404\n"
            "FAILED: Climate ID 8410000, year 2016 (sta_10000_2016.csv): the download failed: "
            "curl: (22) error: 404\n"
            "2 of 6 downloads failed\n");
  EXPECT_EQ(ReadFile(inventory.path() / "sta_ 57_2015.csv"), kept);
  EXPECT_EQ(
      ReadFile(inventory.path() / "sta_27211_2016.csv"),
      "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\"\n"
      "\"-1\",\"1\",\"X\",\"702721A\",\"2016-01-01\",\"2016\"\n");
  // Neither the final name nor the .part name may remain after a failure; a leftover under the
  // final name could be taken by a later run for a file already there.
  EXPECT_FALSE(fs::exists(inventory.path() / "sta_10000_2015.csv"));
  EXPECT_FALSE(fs::exists(inventory.path() / "sta_10000_2015.csv.part"));

  // The request before March 2026, by Station ID, through --url-template.
  const ProgramRun by_station_id = inventory.Run(
      {"--id", "57", "--daily", "2015", "2015", "--download-script", "old.sh", "--url-template",
       "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv&stationID={"
       "station_id}&Year={year}&Month={month}&Day=1&timeframe={timeframe}"});
  ASSERT_EQ(by_station_id.status, 0) << by_station_id.err;
  EXPECT_NE(ReadFile(inventory.path() / "old.sh")
                .find("fetch '3010057' 2015 'sta_ 57_2015.csv' "
                      "'https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv&"
                      "stationID=57&Year=2015&Month=1&Day=1&timeframe=2'\n"),
            std::string::npos);
}

// Status 2 marks a command line that is wrong in itself, as opposed to status 1 for a run that
// fails on its files or its selection.
TEST(MetStaList, ReportsUsageErrorsWithStatus2) {
  const std::string kBoxOrder = "; the order is --box WEST SOUTH EAST NORTH";
  // West has to be below east, so a box cannot run across the 180 degree meridian, and equal
  // latitudes are refused too. Values of a repeated option are counted together, hence "received
  // 4" for two --daily. The names x and ./x are taken for the same file although neither exists,
  // so this check works on the names, unlike the one that protects the inventory.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{},
       "no selection: give at least one of --id, --climate-id, --province, --box, --grid, "
       "--near, --name, --daily"},
      {{"-o", "list.txt"},
       "no selection: give at least one of --id, --climate-id, --province, "
       "--box, --grid, --near, --name, --daily"},
      {{"--province", "atlantis"}, "--province: unknown province 'atlantis'"},
      {{"--id", "7x"}, "--id: '7x' is not an integer"},
      {{"--daily", "2015"}, "--daily: At least 2 required but received 1"},
      {{"--daily", "2016", "2015"}, "--daily: FIRST must not exceed LAST"},
      {{"--daily", "15", "16"}, "--daily: '15' is not a year of four digits"},
      {{"--box", "-181", "40", "-70", "50"},
       "--box: WEST '-181' is not a longitude (-180 to 180)" + kBoxOrder},
      {{"--box", "45", "-123", "50", "-122"},
       "--box: SOUTH '-123' is not a latitude (-90 to 90)" + kBoxOrder},
      {{"--box", "-70", "40", "-80", "50"},
       "--box: WEST '-70' is not below EAST '-80'" + kBoxOrder},
      {{"--box", "-80", "50", "-70", "50"},
       "--box: SOUTH '50' is not below NORTH '50'" + kBoxOrder},
      {{"--box", "-80", "40", "-70", "north"}, "--box: 'north' is not a number"},
      {{"--name", "a", "--name", "b"}, "--name: At Most 1 required but received 2"},
      {{"--daily", "2015", "2016", "--daily", "2017", "2018"},
       "--daily: At Most 2 required but received 4"},
      {{"--id", "7", "--download-script", "get.sh"}, "--download-script needs --daily FIRST LAST"},
      {{"--id", "7", "--daily", "2015", "2016", "-o", "x", "--download-script", "x"},
       "-o and --download-script name the same file"},
      {{"--id", "7", "-o", "./x", "--daily", "2015", "2016", "--download-script", "x"},
       "-o and --download-script name the same file"},
      {{"--id", "7", "-o", "x", "--threads", "./x"}, "-o and --threads name the same file"},
      {{"--id", "7", "--daily", "2015", "2016", "--download-script", "x", "--threads", "x"},
       "--download-script and --threads name the same file"},
      {{"--id", "7", "-o", ""}, "-o: an empty file name"},
      {{"--id", "7", "--threads", ""}, "--threads: an empty file name"},
      {{"--id", "7", "--daily", "2015", "2016", "--download-script", "x", "--url-template",
        "https://x/?id={id}&y={year}"},
       "--url-template: unknown placeholder \"{id}\"; the placeholders are {climate_id}, "
       "{station_id}, {year}, {month}, {timeframe}"},
      {{"--id", "7", "--url-template", "https://x/?id={station_id}"},
       "--url-template needs --download-script FILE"},
      {{"--id", "7", "--frobnicate"}, "The following argument was not expected: --frobnicate"},
      {{"--id", "7", "ontario"}, "The following argument was not expected: ontario"},
      {{"--id", "7", "8"}, "The following argument was not expected: 8"},
  };
  const InventoryDir inventory;
  for (const auto& c : cases) {
    const ProgramRun run = inventory.Run(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "met-sta-list: " + c.message + "\nRun with --help for more information.\n");
  }
  // --help is answered even beside other options, on standard output and with status 0.
  const ProgramRun help = inventory.Run({"--id", "7", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: met-sta-list [OPTIONS]\n")) << help.out;
  // The leading newlines tie each part to the start of a line, so a mention of an option inside
  // another's description does not pass for its own entry.
  for (const char* part :
       {"\nWrites a station list for quarn", "\n  --box WEST SOUTH EAST NORTH ",
        "\n  --daily FIRST LAST ", "\n  --id N ...", "\n  --threads FILE ", "\nExit status: "}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(inventory.Run({"-h"}).out, help.out);
  const ProgramRun version = inventory.Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "met-sta-list " + std::string(command_line::Version()) + "\n");
}

// A file that cannot be written whole keeps what it held, and the other file too.
TEST(MetStaList, KeepsThePreviousFilesWhenOneCannotBeWritten) {
  // On Linux /dev/full can be opened but refuses every write for lack of space, so the failure
  // comes only once the output is under way. In the cases where list.txt or get.sh could be
  // written and another file could not, the good one must stay unchanged as well, so nothing may
  // be replaced until all the files are known to be written.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"-o", "/dev/full"}, "\"/dev/full\": cannot be written: No space left on device"},
      {{"-o", "list.txt", "--download-script", "no folder/get.sh"},
       "\"no folder/get.sh\": cannot be written: No such file or directory"},
      {{"-o", "list.txt", "--download-script", "/dev/full"},
       "\"/dev/full\": cannot be written: No space left on device"},
      {{"-o", "list folder", "--download-script", "get.sh"},
       "\"list folder\": cannot be written: Is a directory"},
      {{"-o", "list.txt", "--download-script", "get.sh", "--threads", "/dev/full"},
       "\"/dev/full\": cannot be written: No space left on device"},
  };
  const InventoryDir inventory;
  // Both files exist beforehand, so each case can show that they keep their old contents, not
  // merely that no new ones appear.
  inventory.dir().Write("list.txt", "the list of an earlier run\n");
  inventory.dir().Write("get.sh", "the script of an earlier run\n");
  fs::create_directory(inventory.path() / "list folder");
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--id", "57", "--daily", "2015", "2016"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = inventory.Run(arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    // Only the end is compared, as the note about skipped rows precedes the error.
    EXPECT_TRUE(run.err.ends_with("met-sta-list: " + c.message + "\n")) << run.err;
    EXPECT_EQ(ReadFile(inventory.path() / "list.txt"), "the list of an earlier run\n");
    EXPECT_EQ(ReadFile(inventory.path() / "get.sh"), "the script of an earlier run\n");
    // Counts the entries after each case, so a temporary file left behind by a failed write is
    // noticed. The 4 has to change along with any file this test adds to the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(inventory.path()), fs::directory_iterator()), 4)
        << "no file is left beside the inventory, the list, the script and the folder";
  }
}

// Uses a bare ScratchDir because the first case needs the default inventory to be absent. The
// others name a CSV without a Station ID column and a directory, which some systems let a program
// open before reading fails.
TEST(MetStaList, NamesTheInventoryThatCannotBeRead) {
  ScratchDir dir;
  dir.Write("list.csv", "Name,Province\nA,ONTARIO\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--id", "7"}, "\"Station Inventory EN.csv\": cannot be opened: No such file or directory"},
      {{"--id", "7", "--inventory", "list.csv"},
       "\"list.csv\" is not a station inventory: no title line with a column \"Station ID\""},
      {{"--id", "7", "--inventory", "."}, "\".\": is a directory, not a file"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunIn(dir.path(), c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared: an inventory that cannot be read gives one message
    // and no notes on rows or selection.
    EXPECT_EQ(run.err, "met-sta-list: " + c.message + "\n");
  }
}

}  // namespace
