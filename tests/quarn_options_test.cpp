#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace quarn {
namespace {

using Action = Options::Action;

TEST(QuarnOptions, ReadsOptionsAndYears) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    std::string directory;  // empty: none given
    std::string inventory;
    bool no_trace, quiet, strict;
    int first_year, last_year;  // 0: none given
  } cases[] = {
      {{}, Action::kRun, "", "", false, false, false, 0, 0},
      {{"2013"}, Action::kRun, "", "", false, false, false, 2013, 2013},
      {{"2013", "2016"}, Action::kRun, "", "", false, false, false, 2013, 2016},
      {{"-C", "tree/raing/met", "--no-trace", "--strict", "2013", "2016"},
       Action::kRun,
       "tree/raing/met",
       "",
       true,
       false,
       true,
       2013,
       2016},
      {{"--directory=a b", "2013", "--quiet"},
       Action::kRun,
       "a b",
       "",
       false,
       true,
       false,
       2013,
       2013},
      {{"-Cdir", "-q", "--inventory", "inv.csv"},
       Action::kRun,
       "dir",
       "inv.csv",
       false,
       true,
       false,
       0,
       0},
      {{"--inventory=x.csv", "--", "2013"},
       Action::kRun,
       "",
       "x.csv",
       false,
       false,
       false,
       2013,
       2013},
      {{"2013", "--help"}, Action::kHelp, "", "", false, false, false, 2013, 2013},
      {{"-h"}, Action::kHelp, "", "", false, false, false, 0, 0},
      {{"--version"}, Action::kVersion, "", "", false, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    const Options options = ParseOptions(c.arguments);
    EXPECT_EQ(options.action, c.action) << shown << options.usage_error;
    EXPECT_EQ(options.directory.value_or(""), c.directory) << shown;
    EXPECT_EQ(options.inventory.value_or(""), c.inventory) << shown;
    EXPECT_EQ(options.no_trace, c.no_trace) << shown;
    EXPECT_EQ(options.quiet, c.quiet) << shown;
    EXPECT_EQ(options.strict, c.strict) << shown;
    if (c.action != Action::kRun) continue;
    EXPECT_EQ(options.first_year.value_or(0), c.first_year) << shown;
    EXPECT_EQ(options.last_year.value_or(0), c.last_year) << shown;
  }
}

TEST(QuarnOptions, UsageErrorsSayWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--no-trace=yes"}, "unknown option '--no-trace=yes'"},
      {{"-C"}, "option '-C' needs a value"},
      {{"--directory="}, "option '--directory' needs a value"},
      {{"--inventory"}, "option '--inventory' needs a value"},
      {{"2013", "2014", "2015"},
       "unexpected argument '2015': give at most a first and a last year"},
      {{"twenty"}, "the first year 'twenty' is not a whole number"},
      {{"2013", "2014.5"}, "the last year '2014.5' is not a whole number"},
  };
  for (const auto& c : cases) {
    const Options options = ParseOptions(c.arguments);
    EXPECT_EQ(options.action, Action::kUsageError) << c.error;
    EXPECT_EQ(options.usage_error, c.error);
  }
  // After "--" an argument that begins with a minus is a year (refused later by its range).
  EXPECT_EQ(ParseOptions({"--", "-2013"}).first_year.value_or(0), -2013);
}

}  // namespace
}  // namespace quarn
