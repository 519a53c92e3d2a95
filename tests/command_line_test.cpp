#include "command_line.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace command_line {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
  std::string value;
};

// Parses `arguments` with a tool "tool" that takes --name VALUE and checks it afterwards.
Outcome ParseTool(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "tool");
  CLI::App app("A tool.", "tool");
  UseConventions(app);
  Outcome outcome;
  app.add_option("--name", outcome.value, "a name");
  app.callback([&] {
    if (outcome.value == "bad") throw CLI::ValidationError("--name", "\"bad\" is not a name");
  });
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.status = Parse(app, static_cast<int>(arguments.size()), arguments.data());
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(CommandLine, FollowsTheConventions) {
  const Outcome help = ParseTool({"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tool [OPTIONS]\n\nA tool.\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--name"), std::string::npos);
  EXPECT_EQ(ParseTool({"--help"}).out, help.out);

  const Outcome version = ParseTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tool " + std::string(Version()) + "\n");

  EXPECT_EQ(ParseTool({"--name=a b"}).value, "a b");
  const Outcome run = ParseTool({"--name", "x"});
  EXPECT_EQ(run.status, std::nullopt);
  EXPECT_EQ(run.value, "x");
  EXPECT_EQ(run.out + run.err, "");

  for (const auto& wrong : {std::vector<const char*>{"--unknown"}, {"--name"}, {"--name", "bad"}}) {
    const Outcome error = ParseTool(wrong);
    EXPECT_EQ(error.status, kUsageError) << wrong.front();
    EXPECT_EQ(error.out, "");
    EXPECT_EQ(error.err.rfind("tool: ", 0), 0u) << error.err;
    EXPECT_TRUE(error.err.ends_with("\nRun with --help for more information.\n")) << error.err;
  }
}

}  // namespace
}  // namespace command_line
