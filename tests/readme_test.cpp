// The README runs as written: its walkthrough commands, run in one shell in a scratch copy
// of the repository's root with the freshly built programs on PATH, print what the
// README shows under them.
//
// How a README block takes part (write new walkthroughs the same way):
// - A fenced block opened with ```sh run holds commands that this test runs. The blocks
//   run in README order in one bash shell (errexit and pipefail on), so that a `cd` or a
//   variable carries on to the next block, as for a reader who types them top to bottom.
//   A section starts in the repository root or says where it starts, and a section that
//   leaves the root ends with a run block that goes back. A plain ```sh block is not run:
//   building, installing, downloading, a synopsis.
// - The output of a run block is the next fenced block (before the next run block) whose
//   last line of text before it is "Output:". It shows what the block prints, standard
//   output and standard error together. "Output (status N):" says that the block's last
//   command ends with status N; "Output (the start):" shows the first lines only; both
//   together are "Output (status N, the start):". Every other command must succeed. A run
//   block without an output block must succeed; what it prints is not compared.
// - Masked on both sides before the comparison: creation dates, the toolchain's version
//   after a tool's name, timings ("0.52 s"), absolute paths, and memory figures ("1076 MB
//   of memory", "189 MB are available": they follow the processors and the system).
// - README_ACTUAL=FILE writes the README with each output block replaced by what this
//   run printed, to compare with README.md and take over what changed on purpose.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "program_run.h"

namespace readme_test {
namespace {

namespace fs = std::filesystem;
using program_run::ReadFile;

// A fenced block of the README.
struct Block {
  std::size_t open;  // index of the opening fence line (the README's line open + 1)
  std::string info;  // what follows the opening ```
  std::string lead;  // the last line of text before the block
  std::vector<std::string> lines;
};

// What an output block says of its run block.
struct Expected {
  const Block* block = nullptr;
  int status = 0;
  bool start_only = false;  // "the start": the first lines of the output
};

// A run block with what the README shows of its output, if it shows it.
struct Walk {
  const Block* commands;
  std::optional<Expected> output;
};

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    lines.emplace_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

// The first `count` of `lines` (all of them by default), each with its line end.
std::string Joined(const std::vector<std::string>& lines, std::size_t count = SIZE_MAX) {
  std::string text;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

std::vector<Block> FencedBlocks(const std::vector<std::string>& readme) {
  std::vector<Block> blocks;
  std::string lead;
  for (std::size_t i = 0; i < readme.size(); ++i) {
    const std::string& line = readme[i];
    if (!line.starts_with("```")) {
      if (!line.empty()) lead = line;
      continue;
    }
    Block block{i, line.substr(3), lead, {}};
    for (++i; i < readme.size() && !readme[i].starts_with("```"); ++i) {
      block.lines.push_back(readme[i]);
    }
    blocks.push_back(std::move(block));
    lead.clear();
  }
  return blocks;
}

// Reads an output block's lead ("Output:", "Output (status 1):", "Output (the start):");
// fails the test for a lead that begins with "Output" but says something else.
std::optional<Expected> OutputLead(const Block& block) {
  static const std::regex kLead(R"(Output( \((status ([0-9]+))?(, )?(the start)?\))?:)");
  if (!block.lead.starts_with("Output")) return std::nullopt;
  std::smatch match;
  if (!std::regex_match(block.lead, match, kLead)) {
    ADD_FAILURE() << "README.md line " << block.open + 1 << ": \"" << block.lead
                  << "\" is not \"Output:\", \"Output (status N):\" or \"Output (the start):\"";
    return std::nullopt;
  }
  Expected expected;
  expected.block = &block;
  if (match[3].matched) expected.status = std::stoi(match[3].str());
  expected.start_only = match[5].matched;
  return expected;
}

// The run blocks with their output blocks. An output block after a plain ```sh block
// shows what that block prints, not the run block before it.
std::vector<Walk> Walks(const std::vector<Block>& blocks) {
  std::vector<Walk> walks;
  bool open = false;  // the last run block may still get its output block
  for (const Block& block : blocks) {
    if (block.info == "sh run") {
      walks.push_back({&block, std::nullopt});
      open = true;
    } else if (const std::optional<Expected> output = OutputLead(block)) {
      if (open) walks.back().output = output;
      open = false;
    } else if (block.info.starts_with("sh")) {
      open = false;
    }
  }
  return walks;
}

// `text` with what differs from run to run replaced by a placeholder, line by line.
std::string Masked(const std::string& text) {
  static const struct {
    std::regex pattern;
    const char* replacement;
  } kMasks[] = {
      {std::regex(
           R"(([Cc]reation ?[Dd]ate[" :]*)[0-9]{4}-[0-9]{2}-[0-9]{2}( +[0-9]{2}:[0-9]{2})?)"),
       "$1<date>"},
      {std::regex(
           R"(\b(quarn|met-sta-list|met-grid|met-fetch|ensim-info|ensim-plot) [0-9]+\.[0-9]+\.[0-9]+)"),
       "$1 <version>"},
      {std::regex(R"(\b[0-9]+(\.[0-9]+)? (s|ms)\b)"), "<time> $2"},
      {std::regex(R"((^|[\s"'(=])/[^\s"',;)]+)"), "$1<path>"},
      {std::regex(R"([0-9]+ MB (of memory|are available))"), "<size> MB $1"},
  };
  std::string masked;
  for (std::string line : Lines(text)) {
    for (const auto& mask : kMasks) line = std::regex_replace(line, mask.pattern, mask.replacement);
    masked += line + "\n";
  }
  return masked;
}

// Under AddressSanitizer a program cannot start within a small address space.
bool Skipped(const Block& commands) {
#if defined(__SANITIZE_ADDRESS__)
  for (const std::string& line : commands.lines) {
    if (line.find("ulimit -v") != std::string::npos) return true;
  }
#endif
  (void)commands;
  return false;
}

// The shell script of the walks: each block's output goes to <results>/<i>.out, its
// status to <i>.status; a command that fails where none may ends the script there.
std::string Script(const std::vector<Walk>& walks, const fs::path& repository,
                   const fs::path& results, const fs::path& home) {
  std::string script = "set -e -o pipefail\nexport PATH='" TARNVALE_PROGRAM_DIRS
                       "':\"$PATH\" HOME='" +
                       home.string() + "' LC_ALL=C\ncd '" + repository.string() + "'\n";
  for (std::size_t i = 0; i < walks.size(); ++i) {
    if (Skipped(*walks[i].commands)) continue;
    const std::string out = (results / (std::to_string(i) + ".out")).string();
    const std::string status = (results / (std::to_string(i) + ".status")).string();
    const bool may_fail = walks[i].output && walks[i].output->status != 0;
    if (may_fail) script += "set +e\n";
    script += "{\n" + Joined(walks[i].commands->lines) + "} > '" + out + "' 2>&1\n";
    script += may_fail ? "echo $? > '" + status + "'\nset -e\n" : "echo 0 > '" + status + "'\n";
  }
  return script;
}

// A scratch folder for the walks: the repository's root with a copy of `examples` (the
// one thing of the repository the README's commands use), the results, a home.
struct Scratch {
  program_run::ScratchDir dir;
  fs::path repository = dir.path() / "repository";
  fs::path results = dir.path() / "results";
  fs::path home = dir.path() / "home";

  explicit Scratch(const fs::path& examples) {
    fs::create_directories(repository);
    fs::create_directories(results);
    fs::create_directories(home);
    if (!examples.empty()) {
      fs::copy(examples, repository / "examples", fs::copy_options::recursive);
    }
  }
};

// Writes `readme` with each output block replaced by `actual` (by the index of the
// block's opening line) to `file`.
void WriteActual(const std::vector<std::string>& readme,
                 const std::map<std::size_t, std::string>& actual, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (std::size_t i = 0; i < readme.size(); ++i) {
    out << readme[i] << '\n';
    const auto replaced = actual.find(i);
    if (replaced == actual.end()) continue;
    out << replaced->second;
    while (i + 1 < readme.size() && !readme[i + 1].starts_with("```")) ++i;
  }
}

// Checks one walk against what its shell run left in `results`; returns the output to
// show for its output block, or nothing when its commands failed (and the walks after it
// did not run).
std::optional<std::string> CheckWalk(const Walk& walk, std::size_t i, const fs::path& results,
                                     const program_run::ProgramRun& shell) {
  const std::size_t line = walk.commands->open + 1;
  const std::string out = ReadFile(results / (std::to_string(i) + ".out"));
  const std::string status_text = ReadFile(results / (std::to_string(i) + ".status"));
  if (status_text.empty()) {
    ADD_FAILURE() << "README.md line " << line << ": a command of the block failed (the shell "
                  << "ended with status " << shell.status << "); it printed:\n"
                  << out << shell.err;
    return std::nullopt;
  }
  if (!walk.output) return "";
  const Expected& expected = *walk.output;
  const std::vector<std::string> printed = Lines(out);
  const std::string shown =
      Joined(printed, expected.start_only ? expected.block->lines.size() : printed.size());
  EXPECT_EQ(std::stoi(status_text), expected.status)
      << "README.md line " << line << ": the status of the block's last command";
  EXPECT_EQ(Masked(Joined(expected.block->lines)), Masked(shown))
      << "README.md line " << expected.block->open + 2 << ": the output of the block at line "
      << line << " differs (README_ACTUAL=FILE writes the README with this run's outputs)";
  return shown;
}

// Runs the walks of `readme` in a scratch folder with a copy of `examples` (none if
// empty) and checks each; writes the README with the actual outputs to `actual_file`
// unless it is empty.
void CheckWalks(const std::vector<std::string>& readme, const fs::path& examples,
                const fs::path& actual_file) {
  const std::vector<Block> blocks = FencedBlocks(readme);
  const std::vector<Walk> walks = Walks(blocks);
  ASSERT_FALSE(walks.empty()) << "README.md has no ```sh run block";

  const Scratch scratch(examples);
  const fs::path script = scratch.dir.Write(
      "walk.sh", Script(walks, scratch.repository, scratch.results, scratch.home));
  const program_run::ProgramRun shell =
      program_run::Run("/usr/bin/timeout", {"120", "/bin/bash", script.string()});

  std::map<std::size_t, std::string> actual;
  for (std::size_t i = 0; i < walks.size(); ++i) {
    if (Skipped(*walks[i].commands)) continue;
    const std::optional<std::string> shown = CheckWalk(walks[i], i, scratch.results, shell);
    if (!shown) break;
    if (walks[i].output) actual[walks[i].output->block->open] = *shown;
  }
  if (!actual_file.empty()) WriteActual(readme, actual, actual_file);
}

TEST(Readme, WalkthroughsPrintWhatTheReadmeShows) {
  const fs::path source(TARNVALE_SOURCE_DIR);
  const char* actual_file = std::getenv("README_ACTUAL");
  CheckWalks(Lines(ReadFile(source / "README.md")), source / "examples",
             actual_file == nullptr ? fs::path() : fs::path(actual_file));
}

// The rules above on a README of three walks: a block that drifts and a command that
// fails are reported with their lines, masked texts and a status that is shown pass, and
// the actual outputs take the shown ones' places.
TEST(Readme, DriftsAreReportedWithTheirLines) {
  const std::vector<std::string> readme = Lines(
      "# A tool\n"
      "\n"
      "```sh run\n"  // line 3
      "mkdir -p here && cd here\n"
      "echo \"two\"; echo \"creationDate 2027-01-04 in $PWD\" >&2\n"
      "```\n"
      "\n"
      "Output:\n"
      "\n"
      "```\n"  // line 10
      "one\n"
      "creationDate 2026-12-15 in /home/me/here\n"
      "```\n"
      "\n"
      "```sh\n"
      "not run\n"
      "```\n"
      "\n"
      "```sh run\n"  // line 19
      "(exit 3)\n"
      "```\n"
      "\n"
      "Output (status 3):\n"
      "\n"
      "```\n"
      "```\n"
      "\n"
      "```sh run\n"  // line 28
      "false\n"
      "echo never\n"
      "```\n");
  const program_run::ScratchDir dir;
  const fs::path actual = dir.path() / "README.md";
  testing::TestPartResultArray failures;
  {
    const testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    CheckWalks(readme, {}, actual);
  }
  ASSERT_EQ(failures.size(), 2);
  EXPECT_THAT(failures.GetTestPartResult(0).message(),
              testing::HasSubstr("README.md line 11: the output of the block at line 3 differs"));
  EXPECT_THAT(failures.GetTestPartResult(1).message(),
              testing::HasSubstr("README.md line 28: a command of the block failed"));

  std::vector<std::string> expected = readme;
  expected[10] = "two";
  std::vector<std::string> written = Lines(ReadFile(actual));
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written[11].starts_with("creationDate 2027-01-04 in /")) << written[11];
  written[11] = expected[11];
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace readme_test
