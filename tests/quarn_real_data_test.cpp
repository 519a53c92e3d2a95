// quarn on what real archive data carries: flagged accumulations with each choice of
// --accumulated, stations that only write zeros beside rainy neighbours, one column per
// place across a change of Station ID (--threads), and thread files that are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "quarn_tree.h"

namespace quarn_test {
namespace {

namespace fs = std::filesystem;

// One day of a station: the texts of the three values taken and of their flags.
struct Day {
  // The defaults make an ordinary day with all three values and no flag, so a test sets only what
  // it is about. The fields are also filled by position, as in Day{"10.0", "", "-2.0", "", "1.0",
  // ""}, so their order must stay value then flag, for max, min and precip.
  std::string max = "5.0";
  std::string max_flag;
  std::string min = "-5.0";
  std::string min_flag;
  std::string precip = "1.0";
  std::string precip_flag;
};

// The 27 quoted fields of a classic record for day index `d` of `year`.
std::string Record(int year, int d, const Day& day) {
  // Adding days to 1 January as sys_days leaves month lengths and leap years to the calendar:
  // index 0 is 1 January, and index 59 of 2016 is 29 February.
  const std::chrono::year_month_day date(std::chrono::sys_days(std::chrono::year(year) / 1 / 1) +
                                         std::chrono::days(d));
  char text[64];
  std::snprintf(text, sizeof text, "\"%04d-%02u-%02u\",\"%04d\",\"%02u\",\"%02u\"", year,
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), year,
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  std::string line = text;
  // These 23 fields follow the four of the date. Position carries the meaning: the maximum is
  // field 6 of the record, the minimum field 8 and the precipitation field 20, each with its flag
  // right behind it, so an empty string added or dropped here moves a value into another column.
  const std::vector<std::string> rest = {
      "", day.max, day.max_flag, day.min,    day.min_flag,    "", "", "", "", "", "", "",
      "", "",      "",           day.precip, day.precip_flag, "", "", "", "", "", ""};
  for (const std::string& field : rest) line += ",\"" + field + "\"";
  return line;
}

// Where a station stands, and what its file calls it.
struct Place {
  std::string name;
  std::string latitude;
  std::string longitude;
};

// The station is described once, in the lines above the column titles, and no Climate ID is among
// them. The records start at 1 January and stop with `days`, so a short vector gives a file that
// ends early in the year.
std::string ClassicFile(int year, const Place& place, const std::vector<Day>& days) {
  std::string text = "\"Station Name\",\"" + place.name + "\"\n\"Latitude\",\"" + place.latitude +
                     "\"\n\"Longitude\",\"" + place.longitude + "\"\n" +
                     "\"Elevation\",\"130.00\"\n" + kColumnTitles;
  for (std::size_t d = 0; d < days.size(); ++d) {
    text += Record(year, static_cast<int>(d), days[d]) + "\n";
  }
  return text;
}

// Here the station is repeated on each record, longitude before latitude, ahead of the same 27
// fields. The file carries a Climate ID but no Station ID, which is why the tests that use it also
// write an inventory tying the two together.
std::string TodaysFile(int year, const Place& place, const std::string& climate_id,
                       const std::vector<Day>& days) {
  // The three bytes are the UTF-8 byte order mark, which stands before the first title and must
  // not be read as part of it.
  std::string text = "\xEF\xBB\xBF" + std::string(kTodaysTitles);
  for (std::size_t d = 0; d < days.size(); ++d) {
    text += "\"" + place.longitude + "\",\"" + place.latitude + "\",\"" + place.name + "\",\"" +
            climate_id + "\"," + Record(year, static_cast<int>(d), days[d]) + "\n";
  }
  return text;
}

// The values of column `column` (from 0) on the data lines of a tb0 file, blanks removed.
std::vector<std::string> Values(const std::string& tb0, std::size_t column) {
  // One value is returned per data line, so the index is the day for a daily file; the temperature
  // file has six lines a day, and there day d starts at index 6 * d.
  std::vector<std::string> values;
  std::size_t begin = tb0.find(":endHeader");
  begin = tb0.find('\n', begin) + 1;
  while (begin < tb0.size()) {
    const std::size_t end = tb0.find('\n', begin);
    // The cells are found by width, not by separators: 20 characters come before the first value
    // and each column takes 10, so column 4 starts at character 60 of the line.
    std::string cell = tb0.substr(begin + 20 + 10 * column, 10);
    cell.erase(0, cell.find_first_not_of(' '));
    values.push_back(cell);
    begin = end + 1;
  }
  return values;
}

// Expected numbers go through the two decimals of the tb0 cells, so the tests compare text with
// text: 1.5 becomes "1.50" and -999 becomes "-999.00".
std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The line of the quality table that starts with `start`; empty when there is none.
std::string QualityLine(const QuarnTree& tree, int year, const std::string& start) {
  const std::string table = ReadFile(tree.work() / (std::to_string(year) + "_quality.csv"));
  // The newline in front ties the match to the start of a line, so "1,101," cannot be found inside
  // "11,101,". It also means that the first line of the table, its titles, is never returned.
  const std::size_t at = table.find("\n" + start);
  if (at == std::string::npos) return {};
  return table.substr(at + 1, table.find('\n', at + 1) - at - 1);
}

// The thread columns of a station without a thread, from the comma before the first.
constexpr char kNoThread[] = ",,,,,,,,,,,,";

// `n` zeros as fields of a CSV line.
std::string Zeros(int n) {
  // The first zero has no comma before it, so Zeros(3) is "0,0,0" and the caller adds the commas
  // at both ends.
  std::string zeros = "0";
  for (int i = 1; i < n; ++i) zeros += ",0";
  return zeros;
}

// A day with the precipitation `precip` flagged `flag`.
Day Precip(const std::string& precip, const std::string& flag) {
  Day day;
  day.precip = precip;
  day.precip_flag = flag;
  return day;
}

// A leap year of one station with three accumulations (two days flagged C before an A,
// an L before an F, an A alone), a C not followed by a total, trace days and an
// estimated temperature, and a day flagged missing.
std::vector<Day> AccumulatingYear() {
  // The ten days set below leave 356 days at the default 1.0 mm. With the totals 5.0, 1.0 and 2.3
  // the year holds 364.3 mm on 365 days, since day 6 has no value. Day 100 is flagged C, but day
  // 101 is an unflagged 1.0, so no accumulation comes of it.
  std::vector<Day> days(366);
  days[5].max_flag = "E";
  days[6].precip = "";
  days[6].precip_flag = "M";
  for (const int d : {9, 10, 100}) days[static_cast<std::size_t>(d)] = Precip("0.0", "C");
  days[11] = Precip("5.0", "A");
  days[39] = Precip("0.0", "L");
  days[40] = Precip("1.0", "F");
  days[200] = Precip("2.3", "A");
  for (const int d : {300, 301}) days[static_cast<std::size_t>(d)] = Precip("0.0", "T");
  return days;
}

enum class Layout { kClassic, kToday };

// The parameter is only the layout of the input file. The three choices of --accumulated are
// looped over inside the test, so each runs with both layouts.
class QuarnAccumulated : public testing::TestWithParam<Layout> {};

TEST_P(QuarnAccumulated, EachChoiceGivesItsValuesTotalsAndQualityLine) {
  const bool today = GetParam() == Layout::kToday;
  // A classic file is named by Station ID and a download of today by Climate ID. The name matters
  // beyond the input, as it is expected again in the message and in the quality table.
  const std::string file = today ? "en_climate_daily_NS_8202251_2016_P1D.csv" : "sta_101_2016.csv";
  const std::vector<Day> days = AccumulatingYear();
  // What each choice writes on the days of the accumulations; every other day as written.
  const std::map<std::string, std::map<int, double>> changed = {
      {"keep", {}},
      {"missing", {{9, -999}, {10, -999}, {11, -999}, {39, -999}, {40, -999}, {200, -999}}},
      {"spread", {{9, 1.6}, {10, 1.7}, {11, 1.7}, {39, 0.5}, {40, 0.5}, {200, 2.3}}}};
  const std::string line =
      file +
      " (station 101, ACCUMULATING): 3 accumulated precipitation totals (a day flagged A "
      "or F holding the total of the days flagged C or L before it), ";
  // The ranges are the day indices turned into dates: 9 to 11 are 10 to 12 January, 39 and 40 are
  // 9 and 10 February, and 200 is 19 July of a leap year. An accumulation of one day is shown as a
  // single date.
  const std::string which =
      ": 2016-01-10..2016-01-12 5.0 mm, 2016-02-09..2016-02-10 1.0 mm, "
      "2016-07-19 2.3 mm";

  // A new tree for each choice keeps the output of one run from being taken for that of the next.
  for (const auto& [choice, values] : changed) {
    SCOPED_TRACE(choice);
    QuarnTree tree;
    tree.Write("met_sta_list.txt", StationLine("ACCUMULATING", "101"));
    const Place place{"ACCUMULATING", "44.88", "-63.51"};
    if (today) {
      tree.Write(file, TodaysFile(2016, place, "8202251", days));
      tree.Write("Station Inventory EN.csv",
                 InventoryText({InventoryRow("ACCUMULATING", "8202251", "101", "44.88", "-63.51",
                                             "145.40")}));
    } else {
      tree.Write(file, ClassicFile(2016, place, days));
    }
    // With --strict a problem that is left standing shows in the exit status. Below, "keep" must
    // end with 3, while the two choices that deal with the totals must end with 0.
    const ProgramRun run = tree.RunWith({"--quiet", "--strict", "--accumulated", choice, "2016"});

    std::vector<std::string> expected;
    double total = 0.0;
    int counted = 0;
    for (int d = 0; d < 366; ++d) {
      const std::string& text = days[static_cast<std::size_t>(d)].precip;
      // An empty text must be caught before std::stod, which throws on it. The missing day then
      // takes the marker -999.
      double value = text.empty() ? -999.0 : std::stod(text);
      // Under "spread" the 5.0 mm of days 9 to 11 become 1.6, 1.7 and 1.7: tenths that differ by
      // at most one and still add up to 5.0. The A on day 200 has no days before it to share with,
      // so its 2.3 stays.
      if (const auto found = values.find(d); found != values.end()) value = found->second;
      expected.push_back(Shown(value));
      // Zero counts as a measured value; only the negative marker is left out of the total and the
      // count.
      if (value >= 0.0) {
        total += value;
        ++counted;
      }
    }
    EXPECT_EQ(Values(ReadFile(tree.root() / "raing" / "20160101_rag.tb0"), 0), expected);
    // The yearly sum is not simply the sum of the valid days. One missing day leaves it at 364.30,
    // but with "missing" it is expected as 0.00, although 359 days still hold 356.0 mm.
    EXPECT_EQ(ReadFile(tree.work() / "sta_precip_sum.txt"),
              "sum 2016" + std::string(choice == "missing" ? "      0.00" : "    364.30") + "\n");
    // These two checks are on the test's own arithmetic, not on the program: "missing" takes six
    // days and 8.3 mm away from 365 days and 364.3 mm. `counted` is used again in the quality line
    // below.
    EXPECT_EQ(counted, choice == "missing" ? 359 : 365);
    EXPECT_NEAR(total, choice == "missing" ? 356.0 : 364.3, 1e-9);

    // The same sentence is expected in one of two places: in the problems file while the totals
    // are kept, and in Quarn_info.txt once the choice has dealt with them.
    const std::string problems = ReadFile(tree.work() / kProblems);
    const std::string info = ReadFile(tree.work() / "Quarn_info.txt");
    if (choice == "keep") {
      EXPECT_EQ(run.status, 3) << run.err;
      EXPECT_EQ(problems, line + "kept on their last day" + which + "\n");
      EXPECT_NE(run.err.find(", 1 station-year with accumulated totals; see"), std::string::npos)
          << run.err;
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(problems, "");
      const std::string done = choice == "missing" ? "written as missing (-999.00)"
                                                   : "spread in equal parts on their days";
      EXPECT_NE(info.find(" " + line + done + which + "\n"), std::string::npos) << info;
    }
    // After the file name come the days in the file and the days with precipitation, maximum and
    // minimum. The closing 3,6 are the three accumulations and the six days they cover, followed
    // by the choice. The Climate ID is empty for the classic layout, where neither the file nor an
    // inventory gives one.
    EXPECT_EQ(QualityLine(tree, 2016, "1,101,"),
              "1,101," + std::string(today ? "8202251" : "") + ",ACCUMULATING," + file + ",366," +
                  std::to_string(counted) + ",366,366,2,3,0,1,1,1,0,2,0,1,0,0,0,0,0,0,0,0,0,3,6," +
                  choice + "," + kNoThread);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, QuarnAccumulated,
                         testing::Values(Layout::kClassic, Layout::kToday),
                         [](const testing::TestParamInfo<Layout>& layout) {
                           return layout.param == Layout::kClassic ? "Classic" : "Today";
                         });

// A year of `rain` mm every day, or of zeros but on the days in `wet`.
std::vector<Day> Rain(int days, const std::string& rain,
                      const std::map<int, std::string>& wet = {}) {
  // The length of the vector decides how many days the file will cover. Temperatures keep their
  // defaults, so only the precipitation of such a station can look odd.
  std::vector<Day> year(static_cast<std::size_t>(days));
  for (int d = 0; d < days; ++d) {
    const auto found = wet.find(d);
    year[static_cast<std::size_t>(d)].precip = found != wet.end() ? found->second : rain;
  }
  return year;
}

// `year` with its precipitation flagged T (trace) on the days `traces`.
std::vector<Day> WithTraces(std::vector<Day> year, const std::vector<int>& traces) {
  // Only the flag changes: the value stays "0.0", so a trace day differs from a dry one by its T
  // alone. `year` is a copy, and the caller's vector is not touched.
  for (const int d : traces) year[static_cast<std::size_t>(d)].precip_flag = "T";
  return year;
}

// Three of the nine stations must be named: 101 and 109 by comparison with rainy neighbours, and
// 107 on its own record. The others are near misses: a dry place with 55.5 mm, zeros on only 60
// days, and zeros broken by traces.
TEST(QuarnSuspectZeros, AZeroGaugeBesideRainyNeighboursIsNamedADryOrShortOneIsNot) {
  std::map<int, std::string> dry_days;
  for (int d = 0; d < 366; d += 10) dry_days[d] = "1.5";  // 37 wet days, 55.5 mm
  // The order of the rows is the order of the station list, and so of the output columns: 101 is
  // column 1 in the quality table and index 0 for Values, 107 is column 7 and index 6.
  const struct {
    const char* number;
    Place place;
    std::vector<Day> days;
  } stations[] = {
      {"101", {"ZERO GAUGE", "45.33", "-81.73"}, Rain(366, "0.0", {{100, "0.4"}})},
      {"102", {"RAINY ONE", "45.00", "-81.20"}, Rain(366, "2.5")},
      {"103", {"RAINY TWO", "44.70", "-80.90"}, Rain(366, "3.0")},
      {"104", {"RAINY THREE", "45.60", "-80.30"}, Rain(366, "2.0")},
      {"105", {"DRY STATION", "45.40", "-81.60"}, Rain(366, "0.0", dry_days)},
      {"106", {"SHORT GAUGE", "45.30", "-81.50"}, Rain(60, "0.0")},
      {"107", {"FAR ZERO", "60.00", "-120.00"}, Rain(120, "0.0")},
      // A dry place whose gauge measures: 0.0 on 120 days, a trace on 4 of them.
      {"108", {"TRACE GAUGE", "60.50", "-120.50"}, WithTraces(Rain(120, "0.0"), {0, 30, 60, 90})},
      {"109", {"STUCK GAUGE", "45.20", "-81.40"}, WithTraces(Rain(366, "0.0"), {30, 31, 32})},
  };
  // The rainy stations total 915, 1098 and 732 mm, so the median is 915.0. The count of 3 leaves
  // out the dry, short and stuck stations, although they stand nearer to 101 than the rainy ones.
  // The one day of 0.4 mm does not clear the gauge.
  const std::string zero_gauge =
      "sta_101_2016.csv (station 101, ZERO_GAUGE): 0.0 on 365 of its 366 days with a "
      "precipitation value in 2016 (0.4 mm in all), while its 3 neighbours within 150 km have a "
      "median of "
      "915.0 mm: suspect zeros";
  // No neighbours are mentioned here: 120 days without anything but 0.0 are enough by themselves.
  // Station 108 has as many days and the same values, and only its four traces keep it from being
  // named.
  const std::string far_zero =
      "sta_107_2016.csv (station 107, FAR_ZERO): 0.0 on every one of its 120 days with a "
      "precipitation value in 2016 (0.0 mm in all): suspect zeros";

  // The three trace days have the value 0.0 but are not counted as zeros: 366 less 3 gives 363.
  // Traces alone do not clear a gauge when its neighbours had rain.
  const std::string stuck_gauge =
      "sta_109_2016.csv (station 109, STUCK_GAUGE): 0.0 on 363 of its 366 days with a "
      "precipitation value in 2016 and a trace on 3 (0.0 mm in all), while its 3 neighbours "
      "within 150 km have a median of 915.0 mm: suspect zeros";

  for (const std::string choice : {"keep", "missing"}) {
    SCOPED_TRACE(choice);
    QuarnTree tree;
    std::string list;
    for (const auto& station : stations) {
      list += StationLine(station.place.name, station.number);
      tree.Write("sta_" + std::string(station.number) + "_2016.csv",
                 ClassicFile(2016, station.place, station.days));
    }
    tree.Write("met_sta_list.txt", list);
    const ProgramRun run = tree.RunWith({"--quiet", "--strict", "--suspect-zeros", choice, "2016"});
    const std::string problems = ReadFile(tree.work() / kProblems);
    const std::string rain = ReadFile(tree.root() / "raing" / "20160101_rag.tb0");
    if (choice == "keep") {
      EXPECT_EQ(run.status, 3) << run.err;
      // The problems come in the order of the station list, not by kind, so the one without
      // neighbours stands between the other two.
      EXPECT_EQ(problems,
                zero_gauge + ", kept\n" + far_zero + ", kept\n" + stuck_gauge + ", kept\n");
      EXPECT_NE(run.err.find(", 3 station-years of suspect zeros; see"), std::string::npos)
          << run.err;
      EXPECT_EQ(Values(rain, 0)[100], "0.40");
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(problems, "");
      const std::string info = ReadFile(tree.work() / "Quarn_info.txt");
      EXPECT_NE(info.find(" " + zero_gauge + ", its precipitation written as missing (-999.00)\n"),
                std::string::npos)
          << info;
      // The whole column goes, with the 0.4 mm of day 100, since a gauge under suspicion is not
      // trusted for its few other values either.
      EXPECT_EQ(Values(rain, 0), std::vector<std::string>(366, "-999.00"));
      std::vector<std::string> far(120, "-999.00");
      // Two markers are told apart: -999.00 for a day in the file without a usable value, and
      // -99.00 for the days after the file ends, here from index 120 on.
      far.resize(366, "-99.00");
      EXPECT_EQ(Values(rain, 6), far);
      EXPECT_EQ(Values(rain, 4)[0], "1.50") << "the dry station keeps its values";
    }
    const std::string suspect = choice + kNoThread;
    // Only the count of precipitation days drops to 0 under "missing"; the temperatures of the
    // same file keep their 366 days.
    EXPECT_EQ(QualityLine(tree, 2016, "1,101,"), "1,101,,ZERO_GAUGE,sta_101_2016.csv,366," +
                                                     std::string(choice == "keep" ? "366" : "0") +
                                                     ",366,366," + Zeros(21) + ",," + suspect);
    // The two empty fields after ",0,0" are the choices for accumulations and for suspect zeros.
    // An empty second one shows that the station was not suspected.
    EXPECT_TRUE(QualityLine(tree, 2016, "5,105,").ends_with(",0,0,," + std::string(kNoThread)));
    EXPECT_TRUE(QualityLine(tree, 2016, "6,106,").ends_with(",0,0,," + std::string(kNoThread)));
    EXPECT_TRUE(QualityLine(tree, 2016, "7,107,").ends_with(",0,0,," + suspect));
    EXPECT_TRUE(QualityLine(tree, 2016, "8,108,").ends_with(",0,0,," + std::string(kNoThread)))
        << "0.0 flagged T is a trace, not the zero of a gauge that has stopped";
  }
}

// A row of the inventory as the archive writes it: every field quoted.
std::string QuotedRow(const std::vector<std::string>& fields) {
  std::string line;
  // A line is empty only before the first field, because even an empty field adds its two quotes.
  // That is what decides whether a comma is needed.
  for (const std::string& field : fields) line += (line.empty() ? "\"" : ",\"") + field + "\"";
  return line;
}

// A thread of two Station IDs at one place: 4352 (classic files) until day 200 of 2008,
// 47527 (today's downloads) from day 180; the list puts another station between them.
class QuarnThreads : public testing::Test {
 protected:
  // No thread file is written here: each test writes its own. The fixture is built anew for each
  // test, so changes to the tree or to the inventory do not reach another test.
  void SetUp() override {
    tree_.Write("met_sta_list.txt", StationLine("OXBOW LAKE A", "4352") +
                                        StationLine("OTHER PLACE", "101") +
                                        StationLine("OXBOW LAKE AWOS", "47527"));
    for (int d = 0; d < 366; ++d) {
      Day& was = old_[static_cast<std::size_t>(d)];
      // A day without values is still a record in the file, with empty fields. Both files
      // therefore have 366 days, and what a station gives is decided by its values, not by its
      // dates.
      was = d < 200 ? Day{"10.0", "", "-2.0", "", "1.0", ""} : Day{"", "", "", "", "", ""};
      Day& is = new_[static_cast<std::size_t>(d)];
      is = d >= 180 ? Day{"10.4", "", "-2.5", "", "1.5", ""} : Day{"", "", "", "", "", ""};
    }
    // The two gaps test different things. On day 185 the older station still has a maximum to fill
    // in, while on day 300 its values have ended and the precipitation stays missing.
    new_[185].max = "";
    new_[300].precip = "";
    tree_.Write("sta_4352_2008.csv", ClassicFile(2008, {"OXBOW LAKE A", "46.00", "-77.25"}, old_));
    tree_.Write("en_climate_daily_ON_6106362_2008_P1D.csv",
                TodaysFile(2008, {"OXBOW LAKE AWOS", "46.00", "-77.25"}, "6106362", new_));
    tree_.Write("sta_101_2008.csv",
                ClassicFile(2008, {"OTHER PLACE", "45.00", "-76.00"}, std::vector<Day>(366)));
    tree_.Write(
        "Station Inventory EN.csv",
        InventoryText(
            {InventoryRow("OXBOW LAKE A", "6106360", "4352", "46.0", "-77.25", "130.0"),
             InventoryRow("OTHER PLACE", "6105000", "101", "45.0", "-76.0", "80.0"),
             InventoryRow("OXBOW LAKE AWOS", "6106362", "47527", "46.0", "-77.25", "131.0")}));
  }

  QuarnTree tree_;
  std::vector<Day> old_ = std::vector<Day>(366);
  std::vector<Day> new_ = std::vector<Day>(366);
};

TEST_F(QuarnThreads, TwoStationIdsAtOnePlaceGiveOneColumn) {
  tree_.Write("threads.txt", "# one place\n4352 47527   # OXBOW LAKE\n");
  const ProgramRun run = tree_.RunWith({"--quiet", "--threads", "threads.txt", "2008"});
  ASSERT_EQ(run.status, 0) << run.err;

  // Each quantity of each day from the newest station that has a value of it; a day
  // that none has keeps the marker of the station that names the column (47527).
  const auto column = [&](std::string Day::*quantity) {
    std::vector<std::string> values;
    for (std::size_t d = 0; d < 366; ++d) {
      const std::string& is = new_[d].*quantity;
      const std::string& was = old_[d].*quantity;
      // The order of the tests is the rule itself: the newer station wins throughout the overlap,
      // the older one only fills gaps, and -999.00 is left when both are empty.
      values.push_back(!is.empty()    ? Shown(std::stod(is))
                       : !was.empty() ? Shown(std::stod(was))
                                      : "-999.00");
    }
    return values;
  };
  const std::string rain = ReadFile(tree_.root() / "raing" / "20080101_rag.tb0");
  EXPECT_EQ(Values(rain, 0), column(&Day::precip));
  // The thread takes the place of its first station in the list, so station 101 moves up from a
  // possible third column to the second.
  EXPECT_EQ(Values(rain, 1), std::vector<std::string>(366, "1.00"));
  EXPECT_NE(rain.find("   :ColumnName      OXBOW_LAK OTHER_PLA \n"), std::string::npos) << rain;
  // 131 is the inventory's elevation of 47527, whose own file has none. For OTHER PLACE the 130.00
  // of its classic file is expected, not the 80.0 of the inventory.
  EXPECT_NE(rain.find("   :Elevation             131.      130.\n"), std::string::npos) << rain;
  // The joined column holds 180 days of 1.0 and 185 days of 1.5 mm: 180 + 277.5 = 457.50. Day 300,
  // missing from both stations, adds nothing.
  EXPECT_EQ(ReadFile(tree_.work() / "sta_precip_sum.txt"), "sum 2008    457.50    366.00\n");
  EXPECT_NE(ReadFile(tree_.work() / "Quarn_info.txt")
                .find(" column 1 : stations 4352 47527 named by "
                      "en_climate_daily_ON_6106362_2008_P1D.csv\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(tree_.work() / "2008_met_stations.xyz"),
            "        -77.250         46.000    1\n        -76.000         45.000    2\n");
  // The temperature curve of the column is made from its joined extremes: day 186 has
  // the older station's maximum at noon.
  const std::string temperature = ReadFile(tree_.root() / "tempg" / "20080101_tag.tb0");
  // Six values a day put noon at offset 3. The next day is checked as well, to show that the older
  // maximum is used for the one day only.
  EXPECT_EQ(Values(temperature, 0)[185 * 6 + 3], "10.00");
  EXPECT_EQ(Values(temperature, 0)[186 * 6 + 3], "10.40");

  // 4352 gave days 1 to 180 and the maximum of day 186; 47527 days 181 to 366. Over the
  // overlap (days 181 to 200) 4352 against 47527: precipitation 1.0 - 1.5 on 20 days,
  // maximum 10.0 - 10.4 on 19 (47527 has none on day 186), minimum -2.0 - -2.5 on 20.
  const std::string zeros = Zeros(21) + ",,";
  // The last fields are the thread, the days this station gave, the station it is compared with,
  // and for each quantity the number of common days, the mean difference and the mean absolute
  // difference. Day 186 draws on both stations and is counted for both, so 181 and 186 add up to
  // 367.
  EXPECT_EQ(QualityLine(tree_, 2008, "1,4352,"),
            "1,4352,6106360,OXBOW_LAKE_A,sta_4352_2008.csv,366,200,200,200," + zeros +
                ",4352 47527,181,47527,20,-0.50,0.50,19,-0.40,0.40,20,0.50,0.50");
  // The newest station of a thread has no newer one to be compared with, so the ten fields after
  // its 186 days are empty.
  EXPECT_EQ(QualityLine(tree_, 2008, "1,47527,"),
            "1,47527,6106362,OXBOW_LAKE_AWOS,en_climate_daily_ON_6106362_2008_P1D.csv,366,185,"
            "185,186," +
                zeros + ",4352 47527,186,,,,,,,,,,");
  EXPECT_TRUE(QualityLine(tree_, 2008, "2,101,").ends_with(zeros + kNoThread));
}

TEST_F(QuarnThreads, TheThreadsMetStaListProposesAreReadAsWritten) {
  // The inventory as the archive has it: 4352's daily years end in 2008, 47527's begin.
  tree_.Write(
      "Station Inventory EN.csv",
      InventoryText(
          {QuotedRow({"OXBOW LAKE A", "ONTARIO", "6106360", "4352", "", "", "46.0", "-77.25", "",
                      "", "130.0", "1959", "2008", "", "", "1959", "2008", "", ""}),
           QuotedRow({"OTHER PLACE", "ONTARIO", "6105000", "101", "", "", "45.0", "-76.0", "", "",
                      "80.0", "1990", "2024", "", "", "1990", "2024", "", ""}),
           QuotedRow({"OXBOW LAKE AWOS", "ONTARIO", "6106362", "47527", "", "", "46.0", "-77.25",
                      "", "", "131.0", "2008", "2024", "", "", "2008", "2024", "", ""})}));
  // This run replaces the station list of SetUp and writes the thread file, so quarn then reads
  // what the other program really produces. The order of the --id options keeps station 101
  // between the two stations of the thread.
  const ProgramRun listed = program_run::Run(MET_STA_LIST_PATH,
                                             {"--id", "4352", "--id", "101", "--id", "47527", "-o",
                                              "met_sta_list.txt", "--threads", "threads.txt"},
                                             {.directory = tree_.work()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // The newlines on both sides ask for the thread on a line of its own, oldest first. A failure
  // stops the test here, because the run below depends on this file.
  ASSERT_NE(ReadFile(tree_.work() / "threads.txt").find("\n4352 47527\n"), std::string::npos)
      << ReadFile(tree_.work() / "threads.txt");
  const ProgramRun run = tree_.RunWith({"--quiet", "--threads", "threads.txt", "2008"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(tree_.work() / "sta_precip_sum.txt"), "sum 2008    457.50    366.00\n");
  EXPECT_TRUE(QualityLine(tree_, 2008, "1,4352,")
                  .ends_with(",4352 47527,181,47527,20,-0.50,0.50,"
                             "19,-0.40,0.40,20,0.50,0.50"));
}

TEST_F(QuarnThreads, AThreadNamedNewestFirstByTheInventoryIsRefused) {
  // 4352's daily years end in 2008, where 47527's begin: "47527 4352" is newest first.
  const auto row = [](const std::string& name, const std::string& id, const std::string& first,
                      const std::string& last) {
    // The years are entered twice, as the station's overall years and as its daily years; the
    // latter are the ones the refusal quotes.
    return QuotedRow({name, "ONTARIO", "61" + id, id, "", "", "46.0", "-77.25", "", "", "130.0",
                      first, last, "", "", first, last, "", ""});
  };
  tree_.Write("Station Inventory EN.csv",
              InventoryText({row("OXBOW LAKE A", "4352", "1959", "2008"),
                             row("OTHER PLACE", "101", "1990", "2024"),
                             row("OXBOW LAKE AWOS", "47527", "2008", "2024")}));
  tree_.Write("threads.txt", "# one place\n47527 4352\n");
  const ProgramRun run = tree_.RunWith({"--quiet", "--threads", "threads.txt", "2008"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quarn: threads.txt line 2: Station ID \"4352\" (daily 1959-2008) comes after "
            "\"47527\" (daily 2008-2024) but is the older by the inventory: a thread names its "
            "Station IDs oldest first\n");
  // A refusal must come before any output is opened, so not even the report files may exist.
  for (const char* written : {"Quarn_info.txt", "sta_precip_sum.txt", kProblems,
                              "2008_met_stations.xyz", "2008_quality.csv"}) {
    EXPECT_FALSE(fs::exists(tree_.work() / written)) << written;
  }
  EXPECT_FALSE(fs::exists(tree_.root() / "raing" / "20080101_rag.tb0"));

  tree_.Write("threads.txt", "4352 47527\n");
  // With the same tree and inventory, turning the two numbers round is enough for the run to
  // succeed, so it was the order alone that was refused.
  EXPECT_EQ(tree_.RunWith({"--quiet", "--threads", "threads.txt", "2008"}).status, 0);
}

TEST_F(QuarnThreads, BadThreadFilesAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* text;  // nullptr: no thread file
    const char* err;
  } cases[] = {
      {"4352 4352\n",
       "threads.txt line 1: Station ID \"4352\" is named a second time (first on line 1): a "
       "station is on one thread"},
      {"# two threads\n4352 47527\n\n47527 101\n",
       "threads.txt line 4: Station ID \"47527\" is named a second time (first on line 2): a "
       "station is on one thread"},
      {"4352   # alone\n",
       "threads.txt line 1: \"4352\" alone: a thread names at least two Station IDs, oldest "
       "first"},
      {"4352 47S27\n",
       "threads.txt line 1: \"47S27\" is not a Station ID (a whole number from 1 to 99999)"},
      {"\xEF\xBB\xBF 4352\t100000\r\n",
       "threads.txt line 1: \"100000\" is not a Station ID (a whole number from 1 to 99999)"},
      {"0 4352\n",
       "threads.txt line 1: \"0\" is not a Station ID (a whole number from 1 to 99999)"},
      {"+4352 47527\n",
       "threads.txt line 1: \"+4352\" is not a Station ID (a whole number from 1 to 99999)"},
      {"4352 47527\n101 99999\n",
       "threads.txt line 2: Station ID \"99999\" is not a station of met_sta_list.txt"},
      {nullptr, "the thread file threads.txt cannot be read: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    QuarnTree tree;
    tree.Write("met_sta_list.txt", ReadFile(tree_.work() / "met_sta_list.txt"));
    // Only station 101 gets a data file. The message must still be about the thread file, and not
    // about the missing files of 4352 and 47527.
    tree.Write("sta_101_2008.csv", ReadFile(tree_.work() / "sta_101_2008.csv"));
    if (c.text != nullptr) tree.Write("threads.txt", c.text);
    // The option is written with an equals sign here and as two arguments in the other tests, so
    // both forms are covered. Without --quiet, the comparison below also shows that nothing but
    // the refusal reaches the error output.
    const ProgramRun run = tree.RunWith({"--threads=threads.txt", "2008"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quarn: " + std::string(c.err) + "\n");
    for (const char* written : {"Quarn_info.txt", "sta_precip_sum.txt", kProblems,
                                "2008_met_stations.xyz", "2008_quality.csv"}) {
      EXPECT_FALSE(fs::exists(tree.work() / written)) << written;
    }
    EXPECT_FALSE(fs::exists(tree.root() / "raing" / "20080101_rag.tb0"));
  }
}

}  // namespace
}  // namespace quarn_test
