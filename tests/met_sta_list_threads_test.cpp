// met-sta-list --threads: the rule that proposes a station as the successor of another,
// case by case at its limits; then end-to-end runs of the program on a made-up inventory in
// the archive's form of today (tests/data/inventory/threads.csv): a changeover of three
// Station IDs at one airport, a manual and an automatic station side by side for decades
// (not one place), a namesake 30 km away (not one place), positions rounded to hundredths;
// the thread file compared whole, and each thread selected as one station.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "listed_stations.h"
#include "program_run.h"
#include "station_inventory.h"
#include "test_data.h"
#include "thread_rule.h"

namespace {

namespace fs = std::filesystem;
using listed_stations::StationsAsQuarnReadsThem;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;
using station_inventory::Station;

// A scratch directory holding the inventory `fixture` of tests/data/inventory under its
// default name, where met-sta-list runs.
class ThreadsDir {
 public:
  explicit ThreadsDir(const std::string& fixture = "threads.csv") {
    dir_.Write("Station Inventory EN.csv", ReadFile(test_data::Dir() / "inventory" / fixture));
  }
  ProgramRun Run(const std::vector<std::string>& arguments) const {
    return program_run::Run(MET_STA_LIST_PATH, arguments, {.directory = dir_.path()});
  }
  std::string Read(const std::string& name) const { return ReadFile(dir_.path() / name); }

 private:
  ScratchDir dir_;
};

// The inventory's latest year of daily data in the cases of the rule.
constexpr std::int32_t kHorizon = 2020;

// An inventory whose stations still report when their daily data reach `year`.
station_inventory::Horizon ReportingFrom(std::int32_t year) {
  return {std::nullopt, year, year};
}

// A station at 45.00 N 76.00 W, 100 m up, with daily data from 1980 to 2000.
Station Older() {
  Station station;
  station.name = "ELM GROVE";
  station.province = "ONTARIO";
  station.station_id = 4000;
  station.latitude = 45.0f;
  station.longitude = -76.0f;
  station.elevation = 100.0f;
  station.daily_first_year = 1980;
  station.daily_last_year = 2000;
  return station;
}

// The successor candidate: the older station with `change` made, daily data from 2000 to
// 2020 and Station ID 50000 unless `change` says otherwise.
template <typename Change>
Station Newer(Change change) {
  Station station = Older();
  station.station_id = 50000;
  station.daily_first_year = 2000;
  station.daily_last_year = 2020;
  change(station);
  return station;
}

TEST(MetStaListThreads, ProposesASuccessorWithinEachLimitAndNoneBeyond) {
  using Change = void (*)(Station&);
  const struct {
    const char* what;
    Change change;
    std::optional<std::int32_t> overlap;  // nullopt: not proposed
    const char* shared = "ELM GROVE";
  } cases[] = {
      {"same place, one year in common", [](Station&) {}, 1},
      {"years follow on", [](Station& s) { s.daily_first_year = 2001; }, 0},
      {"one year between", [](Station& s) { s.daily_first_year = 2002; }, -1},
      {"two years between", [](Station& s) { s.daily_first_year = 2003; }, std::nullopt},
      {"three years in common", [](Station& s) { s.daily_first_year = 1998; }, 3},
      {"four years in common", [](Station& s) { s.daily_first_year = 1997; }, std::nullopt},
      {"ends with the older", [](Station& s) { s.daily_last_year = 2000; }, std::nullopt},
      {"begins with the older",
       [](Station& s) {
         s.daily_first_year = 1980;
         s.daily_last_year = 1981;
       },
       std::nullopt},
      // 0.02 degree of latitude is 2.2 km, 1.1 km once each position may be 0.005 off
      {"2.2 km north as rounded", [](Station& s) { s.latitude = 45.02f; }, 1},
      {"3.3 km north as rounded", [](Station& s) { s.latitude = 45.03f; }, std::nullopt},
      {"2.4 km west as rounded", [](Station& s) { s.longitude = -76.03f; }, 1},
      {"3.1 km west as rounded", [](Station& s) { s.longitude = -76.04f; }, std::nullopt},
      {"2.7 km north-west as rounded",
       [](Station& s) {
         s.latitude = 45.02f;
         s.longitude = -76.02f;
       },
       1},
      {"50 m higher", [](Station& s) { s.elevation = 150.0f; }, 1},
      {"50.5 m lower", [](Station& s) { s.elevation = 49.5f; }, std::nullopt},
      {"words in another case", [](Station& s) { s.name = "Elm grove CS"; }, 1, "ELM GROVE"},
      {"first word before a parenthesis", [](Station& s) { s.name = "ELM(AUT)"; }, 1, "ELM"},
      {"first word only", [](Station& s) { s.name = "ELM, GROVE/SOUTH"; }, 1, "ELM GROVE"},
      {"first word only", [](Station& s) { s.name = " ELM  HILL"; }, 1, "ELM"},
      {"first word joined to the next", [](Station& s) { s.name = "ELM-GROVE"; }, std::nullopt},
      {"words swapped", [](Station& s) { s.name = "GROVE ELM"; }, std::nullopt},
      {"no elevation", [](Station& s) { s.elevation.reset(); }, std::nullopt},
      {"no position", [](Station& s) { s.latitude.reset(); }, std::nullopt},
      {"no last daily year", [](Station& s) { s.daily_last_year.reset(); }, std::nullopt},
      {"a Station ID no list carries", [](Station& s) { s.station_id = 100000; }, std::nullopt},
  };
  const Station older = Older();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Station newer = Newer(c.change);
    const std::optional<met_sta_list::ThreadLink> link =
        met_sta_list::CandidateLink(older, newer, ReportingFrom(kHorizon));
    ASSERT_EQ(link.has_value(), c.overlap.has_value());
    if (link) {
      EXPECT_EQ(link->overlap, *c.overlap);
      EXPECT_EQ(link->shared_words, c.shared);
      EXPECT_FALSE(link->both_reporting);
    }
    EXPECT_FALSE(met_sta_list::CandidateLink(newer, older, ReportingFrom(kHorizon)))
        << "never the other way";
  }
}

// Two stations that still report when the inventory was made may be a changeover whose
// older station has not stopped yet: the same rule, the overlap counted up to the horizon.
TEST(MetStaListThreads, ProposesASuccessorWhileBothStillReport) {
  Station older = Older();
  older.daily_last_year = kHorizon;
  const Station newer = Newer([](Station& s) { s.daily_first_year = 2018; });
  const std::optional<met_sta_list::ThreadLink> link =
      met_sta_list::CandidateLink(older, newer, ReportingFrom(kHorizon));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->overlap, 3);
  EXPECT_TRUE(link->both_reporting);
  EXPECT_FALSE(met_sta_list::CandidateLink(newer, older, ReportingFrom(kHorizon)));
  EXPECT_FALSE(met_sta_list::CandidateLink(older, newer, ReportingFrom(kHorizon + 1)))
      << "both stopped";
  const Station later = Newer([](Station& s) {
    s.daily_first_year = 2020;
    s.daily_last_year = 2021;
  });
  ASSERT_TRUE(met_sta_list::CandidateLink(older, later, ReportingFrom(2021)));
  EXPECT_FALSE(met_sta_list::CandidateLink(older, later, ReportingFrom(2021))->both_reporting)
      << "ends later";
  const Station longer = Newer([](Station& s) { s.daily_first_year = 2017; });
  EXPECT_FALSE(met_sta_list::CandidateLink(older, longer, ReportingFrom(kHorizon)))
      << "4 years in common";

  constexpr std::int32_t kLatest = std::numeric_limits<std::int32_t>::max();
  older.daily_first_year = std::numeric_limits<std::int32_t>::min();
  older.daily_last_year = kLatest;
  const Station endless = Newer([](Station& s) {
    s.daily_first_year = std::numeric_limits<std::int32_t>::min() + 1;
    s.daily_last_year = std::numeric_limits<std::int32_t>::max();
  });
  EXPECT_FALSE(met_sta_list::CandidateLink(older, endless, ReportingFrom(kLatest)))
      << "years of 32 bits";
}

constexpr char kHeader[] =
    "# Station threads: one place a line, Station IDs oldest first; lines starting with # are "
    "comments.\n"
    "# Written by met-sta-list @ from \"Station Inventory EN.csv\" (Modified Date 2025-01-06).\n"
    "# Proposed for stations within 2 km (positions rounded to 0.01 degree) and 50 m of "
    "elevation\n"
    "# whose daily years follow on (at most 3 years in common, at most 1 between) and whose "
    "names\n"
    "# share the first word. Check each thread; delete or change what is not one place.\n"
    "#\n";

// kHeader with the program's version and `from` for the inventory's part.
std::string Header(const std::string& from = "") {
  std::string header = kHeader;
  header.replace(header.find('@'), 1, command_line::Version());
  if (!from.empty()) {
    const std::size_t begin = header.find("\"Station");
    header.replace(begin, header.find(".\n", begin) - begin, from);
  }
  return header;
}

TEST(MetStaListThreads, WritesTheThreadsOfTheStationsListed) {
  const ThreadsDir dir;
  const ProgramRun run =
      dir.Run({"--province", "ON", "--threads", "threads.txt", "-o", "met_sta_list.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.Read("threads.txt"),
            Header() +
                "# CEDAR MILLS (ON 4600, daily 1950-1980) -> CEDAR MILLS 2 (ON 4610, daily "
                "1982-2010):\n"
                "#   2.4 km apart (within 2 km given the rounding), elevations 10 m apart, 1 year "
                "between them, names share \"CEDAR MILLS\"\n"
                "4600 4610\n"
                "\n"
                "# HERON BAY A (ON 3911, daily 1990-2012) -> HERON BAY A (ON 50470, daily "
                "2012-2024):\n"
                "#   0.0 km apart, elevations 0 m apart, years overlap by 1, same name\n"
                "3911 50470\n"
                "\n"
                "# LAKEVIEW A (ON 4300, daily 1939-2013) -> LAKEVIEW A (ON 50400, daily "
                "2013-2014):\n"
                "#   0.0 km apart, elevations 0 m apart, years overlap by 1, same name\n"
                "# LAKEVIEW A (ON 50400, daily 2013-2014) -> LAKEVIEW AIRPORT (ON 52400, daily "
                "2014-2024):\n"
                "#   0.0 km apart, elevations 0 m apart, years overlap by 1, names share "
                "\"LAKEVIEW\"\n"
                "# LAKEVIEW AIRPORT (ON 52400, daily 2014-2024) -> LAKEVIEW AIRPORT (ON 54600, "
                "daily 2023-2024):\n"
                "#   0.0 km apart, elevations 0 m apart, years overlap by 2 so far, both still "
                "reporting (a changeover only if the older one stops), same name\n"
                "4300 50400 52400 54600\n"
                "\n"
                "# Also candidates, not joined: a station continues one other at most, the best "
                "fit.\n"
                "# LAKEVIEW A (ON 4300, daily 1939-2013) -> LAKEVIEW AIRPORT (ON 52400, daily "
                "2014-2024):\n"
                "#   0.0 km apart, elevations 0 m apart, years follow on, names share "
                "\"LAKEVIEW\"\n");
  // HERON BAY (AUT), beside HERON BAY A for 23 years, and the MAPLE CREEK 30 km from the
  // other are listed, in no thread.
  EXPECT_EQ(StationsAsQuarnReadsThem(dir.Read("met_sta_list.txt")),
            (std::vector<std::int32_t>{4600, 4610, 3910, 3911, 50470, 4300, 50400, 52400, 54600,
                                       4500, 27500}));
  EXPECT_NE(run.err.find("\nmet-sta-list: 3 threads of 8 stations in threads.txt\n"),
            std::string::npos)
      << run.err;
}

TEST(MetStaListThreads, SaysWhenThereAreNoThreads) {
  ScratchDir scratch;
  scratch.Write("Station Inventory EN.csv",
                "Name,Province,Climate ID,Station ID,Latitude (Decimal Degrees),"
                "Longitude (Decimal Degrees),Elevation (m),DLY First Year,DLY Last Year\n"
                "HERON BAY (AUT),ONTARIO,6023001,3910,49.81,-86.55,301.5,1930,2024\n"
                "HERON BAY A,ONTARIO,6023002,3911,49.81,-86.54,298,1990,2012\n");
  const ProgramRun run = program_run::Run(MET_STA_LIST_PATH, {"--name", "heron", "--threads", "t"},
                                          {.directory = scratch.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(scratch.path() / "t"),
            Header("\"Station Inventory EN.csv\"") + "# No threads among the 2 stations listed.\n");
  EXPECT_TRUE(run.err.ends_with("\nmet-sta-list: 0 threads of 0 stations in t\n")) << run.err;

  const ProgramRun none = program_run::Run(MET_STA_LIST_PATH, {"--name", "loon", "--threads", "u"},
                                           {.directory = scratch.path()});
  EXPECT_EQ(none.status, 1);
  EXPECT_FALSE(fs::exists(scratch.path() / "u")) << "no file when nothing is selected";
}

// With --threads each thread meets the criteria as one station: named by any member, its
// name and daily years any member's, its place the newest member's; all its members listed.
TEST(MetStaListThreads, SelectsEachThreadAsOneStation) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::int32_t> with_threads;
    std::vector<std::int32_t> without;
  } cases[] = {
      // 3911 and 4300 end before 2015, their successors report then
      {{"--daily", "2015", "2016"},
       {3910, 3911, 50470, 4300, 50400, 52400, 54600, 27500},
       {3910, 50470, 52400, 27500}},
      {{"--province", "ON", "--daily", "1985", "1990"},
       {4600, 4610, 3910, 3911, 50470, 4300, 50400, 52400, 54600, 4500},
       {4610, 3910, 3911, 4300, 4500}},
      {{"--id", "4300"}, {4300, 50400, 52400, 54600}, {4300}},
      {{"--climate-id", "6023003"}, {3911, 50470}, {50470}},
      {{"--name", "airport"}, {4300, 50400, 52400, 54600}, {52400, 54600}},
      // around CEDAR MILLS 2 (45.52 N 77.01 W), not CEDAR MILLS (45.50 N 77.00 W)
      {{"--box", "-77.02", "45.515", "-77.005", "45.53"}, {4600, 4610}, {4610}},
      {{"--near", "-77.01", "45.52", "1"}, {4600, 4610}, {4610}},
  };
  const ThreadsDir dir;
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& argument : c.arguments) what += argument + ' ';
    SCOPED_TRACE(what);
    std::vector<std::string> arguments = c.arguments;
    const ProgramRun without = dir.Run(arguments);
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(StationsAsQuarnReadsThem(without.out), c.without);
    arguments.insert(arguments.end(), {"--threads", "threads.txt"});
    const ProgramRun with = dir.Run(arguments);
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(StationsAsQuarnReadsThem(with.out), c.with_threads);
  }
}

}  // namespace
