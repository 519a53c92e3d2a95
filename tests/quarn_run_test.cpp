// End-to-end runs of the quarn binary in scratch trees: the output files are compared
// whole with the expected files, the stops by their messages and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "quarn_tree.h"
#include "test_data.h"

namespace quarn_test {
namespace {

namespace fs = std::filesystem;

// The files below `dir`, as paths relative to it.
std::set<std::string> FilesBelow(const fs::path& dir) {
  // Only regular files go in, so an empty or extra directory doesn't show. The set is sorted and
  // free of duplicates, so two trees compare equal whatever order the file system lists them in. A
  // `dir` that doesn't exist throws and fails the test.
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir).string());
  }
  return files;
}

// Counts newline characters, so a last line without one is not counted.
std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The fixture holds the input files and the whole expected result, so a change in output format
// means changing the files under expected too. The run covers the years 2013 to 2015, typed at the
// two prompts.
TEST(QuarnRun, BasicTreeWritesExactlyTheExpectedFiles) {
  const fs::path fixture = test_data::Dir() / "quarn" / "basic";
  QuarnTree tree;
  tree.CopyInto(fixture / "input");
  const ProgramRun run = tree.Run("2013\n2015\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "quarn: 2 files refused, 1 file with misplaced dates, 1 header value unusable, 1 year "
            "without a climate file read; see \"Quarn_problems reading.txt\"\n");

  const fs::path expected = fixture / "expected";
  EXPECT_EQ(run.out, ReadFile(expected / "console.txt"));
  std::set<std::string> produced = FilesBelow(tree.root() / "raing");
  // The working folder is raing/met, so the copied inputs turn up below raing as "met/<name>".
  // They are taken out here, which leaves only what the run wrote.
  for (const std::string& input : FilesBelow(fixture / "input")) produced.erase("met/" + input);
  std::set<std::string> wanted = FilesBelow(expected / "raing");
  // Comparing the sets of names catches files too many as well as files missing; the loop below
  // goes through the expected files only and could not see an extra one.
  EXPECT_EQ(produced, wanted) << "no tb0 file for the year without data";
  EXPECT_EQ(FilesBelow(tree.root() / "tempg"), FilesBelow(expected / "tempg"));

  for (const std::string& file : FilesBelow(expected)) {
    // console.txt holds standard output, checked above; the run writes no such file to the tree.
    if (file == "console.txt") continue;
    // The creation date changes with the clock, so both sides have it blanked before they are
    // compared byte for byte.
    EXPECT_EQ(WithoutCreationDate(ReadFile(tree.root() / file)),
              WithoutCreationDate(ReadFile(expected / file)))
        << file;
  }
}

// Three stations lie around the limit of a full year. 365 counted days are enough even in the leap
// year 2016, so the first station sums to 365 x 1.0 = 365.00. The second has 364 counted days, and
// its 364 x 2.0 = 728 is left out as 0.00. The third has all 366 days, but each is 0.0, so its
// 0.00 is a real total.
TEST(QuarnRun, FullYearsCountForTheSummaryAndSetTheLineCounts) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("FULL YEAR", "101") +
                                     StationLine("ONE DAY SHORT", "102") +
                                     StationLine("LEAP YEAR", "103"));
  tree.Write("sta_101_2016.csv", ClimateFile(2016, 365, "5.0", "-5.0", "1.0"));
  // 365 records, one of them without a precipitation value: 364 counted days.
  tree.Write("sta_102_2016.csv", ClimateFile(2016, 1, "5.0", "-5.0", "") +
                                     DailyRecords(2016, 1, 364, "5.0", "-5.0", "2.0"));
  tree.Write("sta_103_2016.csv", ClimateFile(2016, 366, "5.0", "-5.0", "0.0"));
  const ProgramRun run = tree.Run("2016\n2016\n");
  ASSERT_EQ(run.status, 0) << run.err;

  EXPECT_EQ(ReadFile(tree.work() / "sta_precip_sum.txt"),
            "sum 2016    365.00      0.00      0.00\n");
  const std::string rain = ReadFile(tree.root() / "raing" / "20160101_rag.tb0");
  const std::string temp = ReadFile(tree.root() / "tempg" / "20160101_tag.tb0");
  // Both files begin with 33 header lines. The precipitation file then has one line a day, the
  // temperature file six: 366 x 6 = 2196. The station with the longest file sets the number of
  // days for all of them.
  EXPECT_EQ(CountLines(rain), 33u + 366u);
  EXPECT_EQ(CountLines(temp), 33u + 2196u);
  // The newline at the front of the expected text makes this a whole line with exactly three
  // columns. The first two stations end at day 365 and show -99.00, while the third has a measured
  // 0.00, so a missing value and a dry day stay distinct.
  EXPECT_TRUE(rain.ends_with("\n                        -99.00    -99.00      0.00\n"))
      << "day 366 of the 365-day files holds no record";
  EXPECT_NE(ReadFile(tree.work() / "Quarn_info.txt").find(" station 4 data_flag T 366\n"),
            std::string::npos);
}

// Station 101 has precipitation for both years, station 102 only temperatures and only for 2016.
// In 2015 no station has a temperature, yet the two days still give 2 x 6 = 12 lines.
TEST(QuarnRun, StationsWithOnlyOneQuantityStillCount) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("RAIN ONLY", "101") + StationLine("TEMP ONLY", "102"));
  tree.Write("sta_101_2015.csv", ClimateFile(2015, 2, "", "", "1.5"));
  tree.Write("sta_101_2016.csv", ClimateFile(2016, 2, "", "", "1.5"));
  tree.Write("sta_102_2016.csv", ClimateFile(2016, 2, "5.0", "-5.0", ""));
  const ProgramRun run = tree.Run("2015\n2016\n");
  ASSERT_EQ(run.status, 0) << run.err;

  // 2015 has only precipitation: the temperature file still comes, with markers only.
  const std::string temp2015 = ReadFile(tree.root() / "tempg" / "20150101_tag.tb0");
  // Starting the match at :endHeader proves that these twelve lines are all the data there is. The
  // first column, of the station with a file but no temperatures, varies between -99.70, -99.80
  // and -99.90; the second, of the station without a file for 2015, stays at -99.00.
  EXPECT_TRUE(
      temp2015.ends_with("\n:endHeader                              \n"
                         "                        -99.90    -99.00\n"
                         "                        -99.90    -99.00\n"
                         "                        -99.90    -99.00\n"
                         "                        -99.80    -99.00\n"
                         "                        -99.80    -99.00\n"
                         "                        -99.80    -99.00\n"
                         "                        -99.90    -99.00\n"
                         "                        -99.90    -99.00\n"
                         "                        -99.90    -99.00\n"
                         "                        -99.70    -99.00\n"
                         "                        -99.70    -99.00\n"
                         "                        -99.70    -99.00\n"))
      << temp2015;
  // ClimateFile gives each station the same coordinates, so only the number in the last column
  // tells which station is listed.
  EXPECT_EQ(ReadFile(tree.work() / "2015_met_stations.xyz"),
            "       -100.000         50.000    1\n");
  // 2016: the temperature-only station is listed once its curve has valid values.
  EXPECT_EQ(ReadFile(tree.work() / "2016_met_stations.xyz"),
            "       -100.000         50.000    1\n       -100.000         50.000    2\n");
}

// The file has 8784 + 3 = 8787 records, three more than are kept. DailyRecords counts on past the
// end of 2016, so the dates run through later years without a gap.
TEST(QuarnRun, RecordsBeyondTheLastDayOfTheArraysAreIgnored) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("LONG FILE", "101"));
  tree.Write("sta_101_2016.csv", ClimateFile(2016, 8784 + 3, "5.0", "-5.0", "1.0"));
  const ProgramRun run = tree.Run("2016\n2016\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(CountLines(ReadFile(tree.root() / "raing" / "20160101_rag.tb0")), 33u + 8784u);
  const std::string info = ReadFile(tree.work() / "Quarn_info.txt");
  EXPECT_NE(info.find(" sta_101_2016.csv : 3 records after day 8784 ignored\n"), std::string::npos);
  EXPECT_NE(info.find(" station 2 data_flag T 8784\n"), std::string::npos);
}

// A reversed range is no error at the prompts: it processes no year and ends with status 0. The
// third input shows what the prompts put up with: blank lines, leading spaces, and text or a comma
// after the number.
TEST(QuarnRun, YearRangeDecidesWhatIsProcessed) {
  const struct {
    const char* input;
    int years;
  } cases[] = {{"2016\n2015\n", 0}, {"2016\n2016\n", 1}, {"\n  2015 ignored\n\n2016,\n", 2}};
  for (const auto& c : cases) {
    QuarnTree tree;
    tree.Write("met_sta_list.txt", StationLine("ONE", "101"));
    tree.Write("sta_101_2016.csv", ClimateFile(2016, 2, "5.0", "-5.0", "1.0"));
    const ProgramRun run = tree.Run(c.input);
    ASSERT_EQ(run.status, 0) << c.input << run.err;
    // The summary gets one line for each year processed, with or without data: 2015 has no climate
    // file in the third case and still counts, which gives 2 lines.
    EXPECT_EQ(CountLines(ReadFile(tree.work() / "sta_precip_sum.txt")),
              static_cast<std::size_t>(c.years))
        << c.input;
    if (c.years == 0) {
      const std::size_t prompt = run.out.find(" enter the last year\n");
      // The prompt is 21 characters long with its leading space and newline, so the text taken
      // starts right behind it. The 58 characters are the whole banner line: a space, 56 asterisks
      // and a newline.
      EXPECT_EQ(run.out.substr(prompt + 21, 58),
                " ********************************************************\n")
          << "the closing banner follows the prompts";
      EXPECT_FALSE(fs::exists(tree.work() / "2016_met_stations.xyz"));
    }
  }
}

// The second run has fewer days than the first, 2 after 5, so lines left over from the longer
// files would show in the counts: 33 + 2 for precipitation and 33 + 2 x 6 for temperature.
TEST(QuarnRun, RunningTwiceReplacesOutputsAndRewritesLogs) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("ONE", "101"));
  tree.Write("sta_101_2016.csv", ClimateFile(2016, 5, "5.0", "-5.0", "1.0"));
  ASSERT_EQ(tree.Run("2016\n2016\n").status, 0);
  tree.Write("sta_101_2016.csv", ClimateFile(2016, 2, "5.0", "-5.0", "1.0"));
  ASSERT_EQ(tree.Run("2016\n2016\n").status, 0);
  EXPECT_EQ(CountLines(ReadFile(tree.root() / "raing" / "20160101_rag.tb0")), 33u + 2u);
  EXPECT_EQ(CountLines(ReadFile(tree.root() / "tempg" / "20160101_tag.tb0")), 33u + 12u);
  EXPECT_EQ(CountLines(ReadFile(tree.work() / "sta_precip_sum.txt")), 1u);
  const std::string info = ReadFile(tree.work() / "Quarn_info.txt");
  EXPECT_TRUE(info.starts_with(" Read line ONE "));
  // The first and last position are equal only if the word doesn't occur twice. A log appended to
  // that of the first run would hold it once for each run.
  EXPECT_EQ(info.find("year_now"), info.rfind("year_now"));
  // The log is created even when there is nothing to report, so its existence is checked apart
  // from its empty content.
  ASSERT_TRUE(fs::exists(tree.work() / kProblems));
  EXPECT_EQ(ReadFile(tree.work() / kProblems), "");
}

// One way to make a run stop. `setup` prepares a fresh tree, `input` is typed at the prompts, and
// `name` labels the case in failure messages.
struct StopCase {
  const char* name;
  // A std::function rather than a function pointer, because some of the lambdas capture
  // `one_station`.
  std::function<void(const QuarnTree&)> setup;
  const char* input;
  std::string stop_message;  // the whole of standard error; <root> stands for the tree
  const char* console;       // a part of standard output
};

TEST(QuarnRun, StopsWithTheMessageOfEachFailure) {
  // The smallest input that runs through: one station with two days of 2013. Cases that need a
  // later failure start from it and then block a single file or folder.
  const auto one_station = [](const QuarnTree& tree) {
    tree.Write("met_sta_list.txt", StationLine("ONE", "707"));
    tree.Write("sta_707_2013.csv", ClimateFile(2013, 2, "5.0", "-5.0", "1.0"));
  };
  // The first four cases have empty input, so their messages also show that the station list is
  // checked before a year is read. The two heading lines differ by the field that starts at column
  // 44: 43 + 4 + 9 = 56 characters for "Stn#" and 43 + 3 + 9 = 55 for "No.".
  const StopCase cases[] = {
      {"station list missing", [](const QuarnTree&) {}, "",
       "in Quarn @ 141\nmet_sta_list.txt not found in <root>/raing/met\n",
       " met_sta_list.txt not found\n\n wrong directory?\n"},
      {"heading line of 56 characters",
       [](const QuarnTree& tree) { tree.Write("met_sta_list.txt", StationLine("HEAD", "Stn#")); },
       "",
       "Quarn aborted @ 198\nmet_sta_list.txt line 1: columns 44 to 47 (\"Stn#\") are not a "
       "station "
       "number\n",
       " Forgot to edit the file for heading & footer?\n"},
      {"heading line of 55 characters",
       [](const QuarnTree& tree) { tree.Write("met_sta_list.txt", StationLine("HEAD", "No.")); },
       "",
       "Quarn aborted @ 195\nmet_sta_list.txt line 1: columns 44 to 46 (\"No.\") are not a station "
       "number\n",
       " Forgot to edit the file for heading & footer?\n"},
      {"more than 999 stations",
       [](const QuarnTree& tree) {
         std::string list;
         // One station more than the 999 allowed. The numbers run from 1001 to 2000, so each field
         // has four digits and each line the same form.
         for (int i = 1; i <= 1000; ++i) list += StationLine("S", std::to_string(1000 + i));
         tree.Write("met_sta_list.txt", list);
       },
       "", "in Quarn: met_sta_list.txt lists more than 999 stations\n", " 1962 Y 1999\n"},
      {"climate file that cannot be opened",
       [](const QuarnTree& tree) {
         tree.Write("met_sta_list.txt", StationLine("ONE", "707"));
         // A directory under the file's name exists but can't be read as a file. Unlike removed
         // permissions, this also fails for root, so the case gives the same result for any user.
         // The output files below are blocked in the same way.
         fs::create_directory(tree.work() / "sta_707_2013.csv");
       },
       "2013\n2013\n",
       "Program aborted in Quarn @ 263\nsta_707_2013.csv in <root>/raing/met exists but cannot be "
       "read: Is a directory\n",
       " problems opening file: sta_707_2013.csv\n"},
      {"precipitation file that cannot be opened",
       [&](const QuarnTree& tree) {
         one_station(tree);
         fs::create_directory(tree.root() / "raing" / "20130101_rag.tb0");
       },
       "2013\n2013\n",
       "in write_r2c @ 450\ncannot write ../20130101_rag.tb0 (<root>/raing/20130101_rag.tb0): Is a "
       "directory\n",
       " Error opening  ../20130101_rag.tb0  on unit= 51\n ios =  21\n\n"},
      {"temperature directory missing, found at start-up before the years are asked for",
       [&](const QuarnTree& tree) {
         one_station(tree);
         // fs::remove deletes only an empty directory, which tempg is, as no run has taken place
         // in this tree yet.
         fs::remove(tree.root() / "tempg");
       },
       "2013\n2013\n",
       "in write_r2c @ 83\nthe folder <root>/tempg does not exist, so ../../tempg/YYYY0101_tag.tb0 "
       "cannot be written\n",
       " ********************************************************\n"},
      {"temperature file that cannot be opened",
       [&](const QuarnTree& tree) {
         one_station(tree);
         fs::create_directory(tree.root() / "tempg" / "20130101_tag.tb0");
       },
       "2013\n2013\n",
       "in write_r2c @ 83\ncannot write ../../tempg/20130101_tag.tb0 "
       "(<root>/tempg/20130101_tag.tb0): Is a directory\n",
       " Closed unit 51  Filename=   ../20130101_rag.tb0\n"
       " ../../tempg/ 2013 0101_tag.tb0\n ../../tempg/20130101_tag.tb0\n"
       " Error opening  ../../tempg/20130101_tag.tb0  on unit= 51\n ios =  21\n\n"},
      {"station location file that cannot be opened",
       [&](const QuarnTree& tree) {
         one_station(tree);
         fs::create_directory(tree.work() / "2013_met_stations.xyz");
       },
       "2013\n2013\n",
       "in write_r2c @ 425\ncannot write 2013_met_stations.xyz "
       "(<root>/raing/met/2013_met_stations.xyz): "
       "Is a directory\n",
       " Error opening  2013_met_stations.xyz  on unit= 52\n ios =  21\n\n"},
      {"start year not a number", one_station, "twenty\n",
       "in Quarn: the start year \"twenty\" is not a whole number\n", " enter the start year:\n"},
      {"last year missing", one_station, "2013\n",
       "in Quarn: the input ended before the last year was given\n", " enter the last year\n"},
      {"a last year beyond the years of daily records", one_station, "2013\n20130\n",
       "in Quarn: the last year 20130 is outside the years 1800 to 2200\n",
       " enter the last year\n"},
      {"a typing error for the start year", one_station, "201\n2013\n",
       "in Quarn: the start year 201 is outside the years 1800 to 2200\n",
       " enter the start year:\n"},
  };
  // Each case gets its own tree, so nothing blocked or written by one reaches the next. The checks
  // are EXPECT, not ASSERT, so one failing case doesn't hide those after it.
  for (const StopCase& c : cases) {
    QuarnTree tree;
    c.setup(tree);
    const ProgramRun run = tree.Run(c.input);
    EXPECT_EQ(run.status, 1) << c.name;
    // InTree puts the real path of this tree in place of <root>. Standard error must match whole,
    // so an additional message fails the case as well.
    EXPECT_EQ(run.err, tree.InTree(c.stop_message)) << c.name;
    EXPECT_NE(run.out.find(c.console), std::string::npos) << c.name << "\n" << run.out;
  }
}

// Precipitation is written before temperature. When the second file fails, the first must already
// be complete: 33 header lines and the 4 days.
TEST(QuarnRun, AnUnwritableTemperatureFileKeepsTheFinishedPrecipitationFile) {
  QuarnTree tree;
  tree.Write("met_sta_list.txt", StationLine("ONE", "707"));
  tree.Write("sta_707_2013.csv", ClimateFile(2013, 4, "5.0", "-5.0", "1.0"));
  fs::create_directory(tree.root() / "tempg" / "20130101_tag.tb0");
  ASSERT_EQ(tree.Run("2013\n2013\n").status, 1);
  EXPECT_EQ(CountLines(ReadFile(tree.root() / "raing" / "20130101_rag.tb0")), 33u + 4u);
}

// A working folder deleted under the run: the system cannot name the current folder, and
// quarn stops with that reason instead of aborting.
TEST(QuarnRun, AFolderDeletedUnderItStopsTheRunWithItsReason) {
  QuarnTree tree;
  const fs::path gone = tree.root() / "gone";
  fs::create_directory(gone);
  // With sh -c the first argument after the script becomes $0, here the program, and the next $1,
  // the folder. The shell enters the folder, removes it and then replaces itself by quarn, so the
  // exit status is that of quarn. The && ends the chain if a step before it fails.
  const ProgramRun run = program_run::Run(
      "/bin/sh",
      {"-c", "cd \"$1\" && rmdir \"$1\" && exec \"$0\" 2013 2013", QUARN_PATH, gone.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quarn: filesystem error: cannot get current path: No such file or directory\n");
  // Shows that the folder was really removed and that the run did not create it again.
  EXPECT_FALSE(fs::exists(gone));
}

// These calls need no tree. A wrong option ends with status 2, which sets it apart from the status
// 1 of a run that stops on its input.
TEST(QuarnCommandLine, HelpVersionAndUsageErrors) {
  const ProgramRun help = program_run::Run(QUARN_PATH, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: quarn [OPTIONS] [FIRST_YEAR] [LAST_YEAR]\n"))
      << help.out;
  EXPECT_EQ(program_run::Run(QUARN_PATH, {"-h"}).out, help.out);
  const ProgramRun version = program_run::Run(QUARN_PATH, {"--version"});
  EXPECT_EQ(version.status, 0);
  // QUARN_VERSION has to be defined as a string literal, as it is joined with its neighbours when
  // compiled.
  EXPECT_EQ(version.out, "quarn " QUARN_VERSION "\n");
  const ProgramRun bad = program_run::Run(QUARN_PATH, {"--frobnicate"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "quarn: The following argument was not expected: --frobnicate\n"
            "Run with --help for more information.\n");
}

}  // namespace
}  // namespace quarn_test
