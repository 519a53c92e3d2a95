// The command line of ensim-info: options and the files to read.
#ifndef TARNVALE_ENSIM_INFO_OPTIONS_H_
#define TARNVALE_ENSIM_INFO_OPTIONS_H_

#include <string>
#include <vector>

namespace ensim_info {

struct Options {
  enum class Action { kRead, kHelp, kVersion, kUsageError };
  Action action = Action::kRead;
  bool json = false;   // --json
  bool event = false;  // --event: every file is an event file
  std::vector<std::string> files;
  std::string usage_error;  // kUsageError: what was wrong, one line without its end
};

// Reads the arguments after the program name. Options may stand anywhere; "--" ends
// them, so that a file whose name begins with "-" can be named. --help and --version
// win over everything else except an unknown option; no file at all is a usage error.
Options ParseOptions(const std::vector<std::string>& arguments);

// "Usage: ensim-info ..." and the description of the options, ending in a newline.
const char* UsageText();

// "ensim-info <version>", without a line end.
std::string VersionText();

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_OPTIONS_H_
