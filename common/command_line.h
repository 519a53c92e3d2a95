// The one way every tool of the toolchain reads its command line, on CLI11: -h/--help
// prints the usage to standard output and ends with status 0, --version prints
// "<tool> <version>" (one version for every tool, the project's) and ends with status 0,
// a usage error prints "<tool>: <what is wrong>" and "Run with --help for more
// information." to standard error and ends with status 2. CLI11 itself takes
// "--opt value", "--opt=value" and "--" for every option a tool declares.
#ifndef TARNVALE_COMMAND_LINE_H_
#define TARNVALE_COMMAND_LINE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// CLI11's App, declared only: CLI11 is large to compile, so only the files that declare
// options include <CLI/CLI.hpp>, and they are compiled together as one unit
// (command_line_parsers in utilities/command_line_parsers.cmake). Each tool offers a
// parse function that takes the arguments as strings, for its main and its tests.
namespace CLI {
class App;
}

namespace command_line {

// The status of a command line that cannot be run.
inline constexpr int kUsageError = 2;

// The version of the toolchain, from the CMake project ("3.0.0").
std::string_view Version();

// Gives `app` the conventions: --version, usage errors named by the tool, a help that
// begins with the usage line ("Usage: <tool> [OPTIONS] ..."), then the description, with
// the options listed in one column. The help flag is CLI11's own -h/--help.
void UseConventions(CLI::App& app);

// The words of a command line after the program's name.
std::vector<std::string> Arguments(int argc, const char* const* argv);

// Parses `arguments` (the words after the program's name) with `app`. Returns nothing when
// the tool is to run; otherwise the status to end with, its text already printed: 0 after
// --help or --version, kUsageError after a usage error (including a CLI::ValidationError
// thrown by the tool's own checks in a callback of `app`).
std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& arguments);

// Makes the App of the tool `name` with the conventions, lets `declare` declare the
// tool's options on it, and parses `arguments` as Parse does.
std::optional<int> Parse(std::string_view name, const std::vector<std::string>& arguments,
                         const std::function<void(CLI::App& app)>& declare);

}  // namespace command_line

#endif  // TARNVALE_COMMAND_LINE_H_
