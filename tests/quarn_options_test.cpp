/*
 * Runs ParseCommandLine inside the test process and checks its three results together: the status,
 * the filled Options and the text printed. ParseQuarn captures both output streams around one call
 * and returns everything in a Parsed, and the tests compare that with tables of argument lists. A
 * status of none lets the run go ahead, 0 ends it after help or version text, and kUsageError ends
 * it with a message on standard error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "options.h"

namespace quarn {
namespace {

struct Parsed {
  std::optional<int> status;  // none: the run goes ahead
  Options options;
  std::string out;
  std::string err;
};

// The list leaves out the program's name, so its first element is already an option or a year.
// Each capture started here is also ended here; gtest allows one capture per stream at a time, so
// the next call depends on that.
Parsed ParseQuarn(const std::vector<const char*>& arguments) {
  Parsed parsed;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  parsed.status = ParseCommandLine(std::vector<std::string>(arguments.begin(), arguments.end()),
                                   parsed.options);
  parsed.out = testing::internal::GetCapturedStdout();
  parsed.err = testing::internal::GetCapturedStderr();
  return parsed;
}

std::string Shown(const std::vector<const char*>& arguments) {
  std::string shown;
  // Brackets keep empty arguments and blanks visible in a failure message: "-C" followed by an
  // empty name shows as [-C][].
  for (const char* a : arguments) shown += std::string("[") + a + "]";
  return shown;
}

TEST(QuarnOptions, ReadsOptionsAndYears) {
  // The expected values use an empty string and 0 for options that were not given, matching the
  // value_or defaults below. A row therefore cannot tell an absent directory from an empty one;
  // the usage errors have a row for the empty name.
  const struct {
    std::vector<const char*> arguments;
    std::string directory;  // empty: none given
    std::string inventory;
    bool no_trace, quiet, strict;
    int first_year, last_year;  // 0: none given
  } cases[] = {
      {{}, "", "", false, false, false, 0, 0},
      {{"2013"}, "", "", false, false, false, 2013, 2013},
      {{"2013", "2016"}, "", "", false, false, false, 2013, 2016},
      {{"-C", "tree/raing/met", "--no-trace", "--strict", "2013", "2016"},
       "tree/raing/met",
       "",
       true,
       false,
       true,
       2013,
       2016},
      {{"--directory=a b", "2013", "--quiet"}, "a b", "", false, true, false, 2013, 2013},
      {{"-Cdir", "-q", "--inventory", "inv.csv"}, "dir", "inv.csv", false, true, false, 0, 0},
      {{"--inventory=x.csv", "--", "2013"}, "", "x.csv", false, false, false, 2013, 2013},
      {{"-C", "first", "-C", "second"}, "second", "", false, false, false, 0, 0},
      // After "--" an argument that begins with a minus is a year (refused later by its
      // range).
      {{"--", "-2013"}, "", "", false, false, false, -2013, -2013},
  };
  // A single year fills both ends of the range, so "2013" gives 2013 to 2013, and of two -C
  // options the later one holds.
  for (const auto& c : cases) {
    const Parsed parsed = ParseQuarn(c.arguments);
    const std::string shown = Shown(c.arguments);
    EXPECT_EQ(parsed.status, std::nullopt) << shown << parsed.err;
    const Options& options = parsed.options;
    EXPECT_EQ(options.directory.value_or(""), c.directory) << shown;
    EXPECT_EQ(options.inventory.value_or(""), c.inventory) << shown;
    EXPECT_EQ(options.no_trace, c.no_trace) << shown;
    EXPECT_EQ(options.quiet, c.quiet) << shown;
    EXPECT_EQ(options.strict, c.strict) << shown;
    EXPECT_EQ(options.first_year.value_or(0), c.first_year) << shown;
    EXPECT_EQ(options.last_year.value_or(0), c.last_year) << shown;
    // An accepted command line prints nothing on either stream.
    EXPECT_EQ(parsed.out + parsed.err, "") << shown;
  }
}

TEST(QuarnOptions, HelpAndVersionWinOverEverythingElse) {
  const Parsed help = ParseQuarn({"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: quarn [OPTIONS] [FIRST_YEAR] [LAST_YEAR]\n"));
  for (const char* part : {"\nConverts daily climate-station files", "\n  FIRST_YEAR ",
                           "\n  -C,--directory DIR ", "\n  --inventory FILE ", "\n  --no-trace ",
                           "\n  -q,--quiet ", "\n  --strict ", "\nExit status: "}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
  }
  // "twenty" and a third year are usage errors by themselves, yet with a help option beside them
  // the status is 0 and the text is the same as for -h alone, wherever the option stands.
  for (const auto& arguments : {std::vector<const char*>{"--help"},
                                {"2013", "--help"},
                                {"twenty", "--help"},
                                {"2013", "2014", "2015", "-h"}}) {
    const Parsed parsed = ParseQuarn(arguments);
    EXPECT_EQ(parsed.status, 0) << Shown(arguments);
    EXPECT_EQ(parsed.out, help.out) << Shown(arguments);
  }
  const Parsed version = ParseQuarn({"twenty", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quarn " + std::string(command_line::Version()) + "\n");
}

TEST(QuarnOptions, UsageErrorsSayWhatIsWrong) {
  const struct {
    std::vector<const char*> arguments;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "The following argument was not expected: --frobnicate"},
      {{"-x"}, "The following argument was not expected: -x"},
      {{"--no-trace=maybe"}, "Could not convert: --no-trace = maybe"},
      {{"-C"}, "--directory: 1 required DIR missing"},
      {{"--directory="}, "--directory: 1 required DIR missing"},
      {{"-C", ""}, "--directory: an empty name"},
      {{"--inventory"}, "--inventory: 1 required FILE missing"},
      {{"2013", "2014", "2015"}, "The following argument was not expected: 2015"},
      {{"twenty"}, "FIRST_YEAR: 'twenty' is not a whole number"},
      {{"2013", "2014.5"}, "LAST_YEAR: '2014.5' is not a whole number"},
      {{"2016", "2015"}, "LAST_YEAR: '2015' is before FIRST_YEAR '2016'"},
      {{"--quiet", "2016", "--", "-2016"}, "LAST_YEAR: '-2016' is before FIRST_YEAR '2016'"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = ParseQuarn(c.arguments);
    EXPECT_EQ(parsed.status, command_line::kUsageError) << c.error;
    // The whole text is compared, so one message and the hint must be all that is printed. In the
    // last row "--" lets -2016 through as a year, and the order check then refuses it because
    // -2016 is less than 2016.
    EXPECT_EQ(parsed.err,
              std::string("quarn: ") + c.error + "\nRun with --help for more information.\n");
    EXPECT_EQ(parsed.out, "") << c.error;
  }
}

}  // namespace
}  // namespace quarn
