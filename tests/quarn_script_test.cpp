// quarn as scripts run it: years and folder as arguments, production runs without trace
// logs, logs that describe one run, and exit statuses a script can trust.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_run.h"
#include "quarn_tree.h"
#include "test_data.h"

namespace quarn_test {
namespace {

namespace fs = std::filesystem;

// Every file below the tree's root with its content (creation dates blanked), except
// the inputs.
std::map<std::string, std::string> Outputs(const QuarnTree& tree) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    const std::string name = fs::relative(entry.path(), tree.root()).string();
    if (!entry.is_regular_file() || name.ends_with(".csv") || name.ends_with("met_sta_list.txt")) {
      continue;
    }
    files[name] = WithoutCreationDate(ReadFile(entry.path()));
  }
  return files;
}

// `text` without the lines of the two year prompts.
std::string WithoutPrompts(std::string text) {
  for (const char* prompt : {" enter the start year:\n", " enter the last year\n"}) {
    const std::size_t at = text.find(prompt);
    if (at != std::string::npos) text.erase(at, std::string(prompt).size());
  }
  return text;
}

// A tree with the basic fixture: three years, refused files and a bad header value.
void BasicInput(const QuarnTree& tree) {
  tree.CopyInto(test_data::Dir() / "quarn" / "basic" / "input");
}

// A tree whose one station has a clean file for 2016.
void CleanInput(const QuarnTree& tree) {
  tree.Write("met_sta_list.txt", StationLine("ONE", "101"));
  tree.Write("sta_101_2016.csv", ClimateFile(2016, 3, "5.0", "-5.0", "1.0"));
}

TEST(QuarnScript, YearsAsArgumentsOrFromAnotherFolderGiveWhatThePromptsGive) {
  QuarnTree prompted;
  BasicInput(prompted);
  const ProgramRun by_prompt = prompted.Run("2013\n2015\n");
  ASSERT_EQ(by_prompt.status, 0);

  QuarnTree argued;
  BasicInput(argued);
  const ProgramRun by_arguments = argued.RunWith({"2013", "2015"});
  EXPECT_EQ(by_arguments.status, 0);
  EXPECT_EQ(by_arguments.out, WithoutPrompts(by_prompt.out));
  EXPECT_EQ(by_arguments.err, by_prompt.err);
  EXPECT_EQ(Outputs(argued), Outputs(prompted));

  QuarnTree elsewhere;
  BasicInput(elsewhere);
  const ProgramRun from_root =
      elsewhere.RunWith({"-C", "raing/met", "2013", "2015"}, "", elsewhere.root());
  EXPECT_EQ(from_root.status, 0);
  EXPECT_EQ(from_root.out, by_arguments.out);
  EXPECT_EQ(Outputs(elsewhere), Outputs(prompted));
  EXPECT_NE(from_root.err.find("see \"raing/met/Quarn_problems reading.txt\""), std::string::npos)
      << from_root.err;

  const ProgramRun missing =
      elsewhere.RunWith({"-C", "no/such/folder", "2013"}, "", elsewhere.root());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "in Quarn: cannot run in the folder no/such/folder: No such file or directory\n");
}

TEST(QuarnScript, ProductionRunWritesNoTraceAndLeavesOldTracesAlone) {
  QuarnTree traced;
  CleanInput(traced);
  ASSERT_EQ(traced.RunWith({"2016"}).status, 0);

  QuarnTree production;
  CleanInput(production);
  production.Write("temp.txt", "an earlier run's trace\n");
  const ProgramRun run = production.RunWith({"--no-trace", "2016"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(production.work() / "math_output.txt"));
  EXPECT_EQ(ReadFile(production.work() / "temp.txt"), "an earlier run's trace\n");

  std::map<std::string, std::string> expected = Outputs(traced);
  expected.erase("raing/met/math_output.txt");
  expected.erase("raing/met/temp.txt");
  std::map<std::string, std::string> produced = Outputs(production);
  produced.erase("raing/met/temp.txt");
  EXPECT_EQ(produced, expected);
}

TEST(QuarnScript, EveryLogDescribesThisRunOnly) {
  QuarnTree tree;
  BasicInput(tree);
  ASSERT_EQ(tree.RunWith({"2014"}).status, 0);
  ASSERT_NE(ReadFile(tree.work() / kProblems), "");

  // The next run in the same folder has no year with data, its one problem.
  tree.Write("met_sta_list.txt", StationLine("ONE", "101"));
  const ProgramRun clean = tree.RunWith({"2010"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err,
            "quarn: 0 files refused, 0 files with misplaced dates, 0 header values unusable, 1 "
            "year without a climate file read; see \"Quarn_problems reading.txt\"\n");
  EXPECT_EQ(ReadFile(tree.work() / kProblems), "no climate file of 2010 was read\n");
  EXPECT_EQ(ReadFile(tree.work() / "math_output.txt"), "");
  EXPECT_EQ(ReadFile(tree.work() / "temp.txt"), "");
  EXPECT_EQ(ReadFile(tree.work() / "sta_precip_sum.txt"), "sum 2010      0.00\n");
}

TEST(QuarnScript, StrictRunEndsWithStatus3WhenTheProblemsLogIsNotEmpty) {
  QuarnTree with_problems;
  BasicInput(with_problems);
  const ProgramRun strict = with_problems.RunWith({"--strict", "2013", "2015"});
  EXPECT_EQ(strict.status, 3);
  EXPECT_EQ(strict.err,
            "quarn: 2 files refused, 1 file with misplaced dates, 1 header value unusable, 1 year "
            "without a climate file read; see \"Quarn_problems reading.txt\"\n");
  EXPECT_TRUE(fs::exists(with_problems.root() / "tempg" / "20140101_tag.tb0"))
      << "everything is written as usual";

  QuarnTree clean;
  CleanInput(clean);
  EXPECT_EQ(clean.RunWith({"--strict", "2016"}).status, 0);
}

TEST(QuarnScript, YearsOutsideTheRangeStopBeforeAnythingIsWritten) {
  QuarnTree tree;
  CleanInput(tree);
  const ProgramRun typo = tree.RunWith({"201"});
  EXPECT_EQ(typo.status, 1);
  EXPECT_EQ(typo.err, "in Quarn: the start year 201 is outside the years 1800 to 2200\n");
  EXPECT_EQ(typo.out, "");
  EXPECT_FALSE(fs::exists(tree.work() / "Quarn_info.txt"));

  const ProgramRun reversed = tree.RunWith({"2016", "2015"});
  EXPECT_EQ(reversed.status, 2);
  EXPECT_EQ(reversed.err,
            "quarn: LAST_YEAR: '2015' is before FIRST_YEAR '2016'\n"
            "Run with --help for more information.\n");
  EXPECT_FALSE(fs::exists(tree.work() / "2016_met_stations.xyz"));
}

// A run that would convert nothing stops before it writes anything, so that the previous
// run's files stay as they were: years in the wrong order are a mistake of the command
// (status 2; typed at the prompts they convert nothing), a station list without a station
// line a mistake of the input (status 1).
TEST(QuarnScript, RunsThatWouldConvertNothingStopBeforeAnythingIsWritten) {
  const std::string heading = "Station Name          Province  Climate ID";
  const std::string footer(60, '=');
  std::string unnumbered = StationLine("ONE", "101");  // its number blanked
  unnumbered.replace(43, 3, "   ");
  unnumbered.erase(unnumbered.find_last_not_of(" \n") + 1);
  const struct {
    const char* name;
    std::string list;  // the station list of the second run
    std::vector<std::string> arguments;
    int status;
    std::string err;  // <root> stands for the tree
  } cases[] = {
      {"years in the wrong order",
       StationLine("ONE", "101"),
       {"2016", "2015"},
       2,
       "quarn: LAST_YEAR: '2015' is before FIRST_YEAR '2016'\n"
       "Run with --help for more information.\n"},
      {"an empty station list",
       "",
       {"2016"},
       1,
       "in Quarn: met_sta_list.txt in <root>/raing/met lists no station: it is empty\n"},
      {"blank lines only",
       "\n   \r\n\n",
       {"2016"},
       1,
       "in Quarn: met_sta_list.txt in <root>/raing/met lists no station: its lines are blank\n"},
      {"the heading and footer of a listing, no station line",
       heading + "\n\n" + footer + "\n",
       {"--quiet", "2016"},
       1,
       "in Quarn: met_sta_list.txt in <root>/raing/met lists no station: none of its 3 lines "
       "is a station line of 55 to 57 characters with a number from column 44 (line 1 has 42 "
       "characters: \"" +
           heading + "\")\n"},
      {"station lines without their numbers",
       "\n" + unnumbered + "\n" + unnumbered + "\n",
       {"2016"},
       1,
       "in Quarn: met_sta_list.txt in <root>/raing/met lists no station: none of its 3 lines "
       "is a station line of 55 to 57 characters with a number from column 44 (line 2 has no "
       "number in columns 44 to 46: \"" +
           unnumbered + "\")\n"},
  };
  for (const auto& c : cases) {
    QuarnTree tree;
    CleanInput(tree);
    ASSERT_EQ(tree.RunWith({"2016"}).status, 0) << c.name;
    const std::map<std::string, std::string> before = Outputs(tree);
    tree.Write("met_sta_list.txt", c.list);
    const ProgramRun run = tree.RunWith(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.err, tree.InTree(c.err)) << c.name;
    EXPECT_EQ(Outputs(tree), before) << c.name;
  }
}

// The precipitation summary is written whole at the end of a run: a run stopped by a
// full disk (here the file-size limit, which the precipitation file reaches) leaves the
// previous summary as it was, and no temporary file.
TEST(QuarnScript, ARunStoppedByAFullDiskKeepsThePreviousSummary) {
  QuarnTree tree;
  CleanInput(tree);
  ASSERT_EQ(tree.RunWith({"2016"}).status, 0);
  const std::string previous = ReadFile(tree.work() / "sta_precip_sum.txt");
  ASSERT_EQ(previous, "sum 2016      0.00\n");

  tree.Write("sta_101_2016.csv", ClimateFile(2016, 366, "5.0", "-5.0", "1.0"));
  const ProgramRun run = program_run::Run(
      "/bin/sh",
      {"-c", "trap '' XFSZ; ulimit -f 8 && exec \"$0\" \"$@\"", QUARN_PATH, "--no-trace", "2016"},
      {.directory = tree.work()});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(tree.work() / "sta_precip_sum.txt"), previous);
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }

  // Without the limit, the same run writes the year's total.
  ASSERT_EQ(tree.RunWith({"--no-trace", "2016"}).status, 0);
  EXPECT_EQ(ReadFile(tree.work() / "sta_precip_sum.txt"), "sum 2016    366.00\n");
}

TEST(QuarnScript, QuietRunShowsWarningsAndOneLinePerYear) {
  QuarnTree tree;
  BasicInput(tree);
  tree.Write("met_sta_list.txt",
             ReadFile(tree.work() / "met_sta_list.txt") + "a line that is no station line\n");
  const ProgramRun run = tree.RunWith({"--quiet", "2013", "2015"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            " skipped: line of 30 characters, not a station line: a line that is no station line\n"
            " 2013: 3 of 4 climate files read, 3 days; wrote ../20130101_rag.tb0 "
            "../../tempg/20130101_tag.tb0 2013_met_stations.xyz\n"
            " 2014: 1 of 4 climate files read, 3 days; wrote ../20140101_rag.tb0 "
            "../../tempg/20140101_tag.tb0 2014_met_stations.xyz\n"
            " No data found for year  2015\n"
            " 2015: 0 of 4 climate files read, 0 days; wrote 2015_met_stations.xyz\n");
}

TEST(QuarnScript, LogsLinkedToADeviceAreWritten) {
  QuarnTree tree;
  CleanInput(tree);
  fs::create_symlink("/dev/null", tree.work() / "math_output.txt");
  const ProgramRun run = tree.RunWith({"2016"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_symlink(tree.work() / "math_output.txt"));
}

}  // namespace
}  // namespace quarn_test
