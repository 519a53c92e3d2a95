// The command-line conventions, as every tool's parser applies them: the help, the
// version and a usage error, each tool's parser called with the arguments as strings.
#include "command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "../utilities/ensim-info/options.h"
#include "../utilities/ensim-plot/options.h"
#include "../utilities/met-grid/options.h"
#include "../utilities/met-sta-list/options.h"
#include "../utilities/quarn/options.h"

namespace command_line {
namespace {

using Parser = std::function<std::optional<int>(const std::vector<std::string>&)>;

// A tool's parser with options of its own, giving the status only.
template <class ToolOptions, class Parse>
Parser StatusOf(Parse parse) {
  return [parse](const std::vector<std::string>& arguments) {
    // The options are new for each call, so nothing set by one parse can carry over to the next.
    ToolOptions options;
    return parse(arguments, options);
  };
}

// The name has to be spelled as the tool prints it, since the usage, version and error texts are
// all matched against it.
const struct Tool {
  const char* name;
  Parser parse;
} kTools[] = {
    {"quarn", StatusOf<quarn::Options>(quarn::ParseCommandLine)},
    {"met-sta-list", StatusOf<met_sta_list::Options>(met_sta_list::ParseCommandLine)},
    {"met-grid", StatusOf<met_grid::Options>(met_grid::ParseCommandLine)},
    {"ensim-info", StatusOf<ensim_info::Options>(ensim_info::ParseOptions)},
    {"ensim-plot",
     [](const std::vector<std::string>& arguments) -> std::optional<int> {
       // This parser returns either options or a status. The options become nullopt here, so one
       // test can treat the five parsers alike.
       const std::variant<ensim_plot::Options, int> read = ensim_plot::ReadCommandLine(arguments);
       if (const int* status = std::get_if<int>(&read)) return *status;
       return std::nullopt;
     }},
};

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Outcome Parse(const Tool& tool, const std::vector<std::string>& arguments) {
  // Both captures start before the parser runs and are collected after it, so it has to return its
  // status; a parser that ended the process would end the test program.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome;
  outcome.status = tool.parse(arguments);
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(CommandLine, EveryToolFollowsTheConventions) {
  for (const Tool& tool : kTools) {
    const std::string name = tool.name;
    // The help: the usage line, a blank line, the description.
    const Outcome help = Parse(tool, {"--help"});
    // A parser that returned nullopt, meaning no status, fails here too, because an empty optional
    // never equals 0.
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_TRUE(help.out.starts_with("Usage: " + name + " [OPTIONS]")) << help.out;
    EXPECT_NE(help.out.find("\n\n"), std::string::npos) << help.out;
    // The two positions agree only if the first line end is directly followed by another, which
    // puts the blank line right after the usage line. The check before rules out that both
    // searches found nothing.
    EXPECT_EQ(help.out.find("\n\n"), help.out.find('\n')) << help.out;
    EXPECT_EQ(help.err, "") << name;
    EXPECT_EQ(Parse(tool, {"-h"}).out, help.out) << name;

    const Outcome version = Parse(tool, {"--version"});
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.out, name + " " + std::string(Version()) + "\n");

    const Outcome error = Parse(tool, {"--no-such-option"});
    // A usage error writes to standard error alone, starting with the tool's name and ending with
    // the hint about --help.
    EXPECT_EQ(error.status, kUsageError) << name;
    EXPECT_EQ(error.out, "") << name;
    EXPECT_TRUE(error.err.starts_with(name + ": ")) << error.err;
    EXPECT_TRUE(error.err.ends_with("\nRun with --help for more information.\n")) << error.err;
  }
}

}  // namespace
}  // namespace command_line
