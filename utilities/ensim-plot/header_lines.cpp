/*
 * Steps through the header of an EnSim file one keyword line at a time, keeping the line number
 * for error reports in step with the stream position. When Next returns false, the caller goes on
 * reading from the same stream through file().
 */
#include "header_lines.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "EF_Module.h"
#include "plot_error.h"

namespace ensim_plot {

HeaderLines::HeaderLines(const std::string& path) : path_(path) {
  std::error_code ignored;
  // On some systems opening a folder succeeds and only reading it fails, so it is refused first.
  if (std::filesystem::is_directory(path, ignored)) {
    throw PlotError(path + ": cannot open: it is a folder");
  }
  errno = 0;
  file_.open(path, std::ios::binary);
  if (!file_.is_open()) {
    const int error = errno;
    throw PlotError(
        path + ": cannot open: " + (error != 0 ? std::strerror(error) : "of an unknown cause"));
  }
}

bool HeaderLines::Next() {
  std::string line;
  for (;;) {
    // Remembered so that a data line can be handed back unread.
    const std::ifstream::pos_type start = file_.tellg();
    if (!std::getline(file_, line)) return false;
    // Binary mode leaves the CR of a CR LF ending in the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    number_ = next_number_++;
    keyword_.clear();
    rest_.clear();
    if (EF_ParseUtilities::SplitLine(line, keyword_, rest_) == 0) continue;
    const char first = keyword_.empty() ? '\0' : keyword_.front();  // "" is an empty first item
    if (first == '#') continue;
    if (first != ':') {
      // Data without ":endHeader": the line belongs to the data part.
      file_.seekg(start);
      // The line will be read again, so it keeps its number.
      --next_number_;
      return false;
    }
    EF_ParseUtilities::ToLowerCase(keyword_);
    return keyword_ != ":endheader";
  }
}

void HeaderLines::Fail(const std::string& report) const {
  throw PlotError(path_ + " line " + std::to_string(number_) + ": " + report);
}

}  // namespace ensim_plot
