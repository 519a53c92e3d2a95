// The command line of ensim-info: the options and the files to read, declared once on
// CLI11 with the conventions of every tool of the toolchain (command_line.h).
#ifndef TARNVALE_ENSIM_INFO_OPTIONS_H_
#define TARNVALE_ENSIM_INFO_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

namespace ensim_info {

struct Options {
  bool json = false;   // --json
  bool event = false;  // --event: every file is an event file
  std::vector<std::string> files;
};

// Reads the command line `arguments` (the words after the program's name) into
// `options`. Options may stand anywhere among the files; "--" ends
// them, so that a file whose name begins with "-" can be named. Returns nothing when the
// files are to be read; otherwise the status to end with, its text printed: 0 after
// --help or --version, 2 after a usage error (an unknown option, no file at all).
std::optional<int> ParseOptions(const std::vector<std::string>& arguments, Options& options);

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_OPTIONS_H_
