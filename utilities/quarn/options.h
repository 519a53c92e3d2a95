// The command line of quarn: its options, and the first and last year when a script gives
// them instead of answering the two prompts, declared once with their checks and help.
#ifndef TARNVALE_QUARN_OPTIONS_H_
#define TARNVALE_QUARN_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accumulations.h"
#include "suspect_zeros.h"

namespace CLI {
class App;
}

namespace quarn {

struct Options {
  std::optional<std::string> directory;  // -C, --directory: run as if started there
  std::optional<std::string> inventory;  // --inventory: the station inventory to read
  bool no_trace = false;                 // --no-trace: neither math_output.txt nor temp.txt
  bool quiet = false;   // --quiet: the console keeps warnings and the yearly summary
  bool strict = false;  // --strict: status 3 when the problems log is not empty
  // --accumulated: what to do with accumulated precipitation totals
  AccumulatedChoice accumulated = AccumulatedChoice::kKeep;
  // --suspect-zeros: what to do with a station-year that only writes zeros
  SuspectZerosChoice suspect_zeros = SuspectZerosChoice::kKeep;
  std::optional<std::string> threads;      // --threads: the station-thread file
  std::optional<std::int32_t> first_year;  // replaces the first prompt
  std::optional<std::int32_t> last_year;   // replaces the second; the first year if absent
};

// Declares the options and the two years of quarn on `app`, with its description and the
// notes after the options; parsing with `app` then fills `options`. Options may stand
// before, between and after the years; a value follows its option as the next argument,
// after "=" ("--directory=DIR") or joined to the short name ("-CDIR"); "--" ends the
// options. An option given twice keeps its last value. The parse throws a CLI::Error (a
// usage error) for an unknown option, an option without its value, an empty folder or
// file name, a choice that --accumulated or --suspect-zeros does not know, a third year, a
// year that is not a whole number, or a last year before the first (typed at the prompts,
// such years convert nothing); --help and --version win over all of these. A year outside
// 1800..2200 is not a usage error: the run refuses it.
void DeclareOptions(CLI::App& app, Options& options);

// Reads the command line `arguments` (the words after the program's name) into
// `options` with the conventions of command_line.h. Returns nothing when quarn is to run;
// otherwise the status to end with, its text printed.
std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options);

}  // namespace quarn

#endif  // TARNVALE_QUARN_OPTIONS_H_
