// The command line of quarn: options, and the first and last year when a script gives
// them instead of answering the two prompts.
#ifndef TARNVALE_QUARN_OPTIONS_H_
#define TARNVALE_QUARN_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

struct Options {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::optional<std::string> directory;  // -C, --directory: run as if started there
  std::optional<std::string> inventory;  // --inventory: the station inventory to read
  bool no_trace = false;                 // --no-trace: neither math_output.txt nor temp.txt
  bool quiet = false;   // --quiet: the console keeps warnings and the yearly summary
  bool strict = false;  // --strict: status 3 when the problems log is not empty
  std::optional<std::int32_t> first_year;  // replaces the first prompt
  std::optional<std::int32_t> last_year;   // replaces the second; the first year if absent
  std::string usage_error;                 // kUsageError: what was wrong, one line without its end
};

// Reads the arguments after the program name. Options may stand before, between and
// after the years; an option's value follows it as the next argument or after "="
// ("--directory=DIR", "-CDIR"); "--" ends the options. --help and --version win over
// everything but an unknown option. A year that is not a whole number, a third year, an
// unknown option or a missing value is a usage error.
Options ParseOptions(const std::vector<std::string>& arguments);

// "Usage: quarn ..." and the description of the options, ending in a newline.
const char* UsageText();

}  // namespace quarn

#endif  // TARNVALE_QUARN_OPTIONS_H_
