// ensim-info: reports what the EnSim header library reads from tb0 time-series files,
// r2c grid files and event files, as a readable summary or as JSON (--json).
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "command_line.h"
#include "file_readers.h"
#include "json.h"
#include "json_report.h"
#include "options.h"
#include "text_report.h"

namespace {

// Writes the errors of `report` to standard error, one line each, with the file name
// and, where one is concerned, the line number; then, as one line each, the messages the
// library printed on the lines that no error is about.
void PrintErrors(const ensim_info::FileReport& report) {
  for (const ensim_info::Problem& error : report.errors) {
    std::string where = report.path;
    if (error.line) where += " line " + std::to_string(*error.line);
    std::cerr << "ensim-info: " << where << ": " << error.text << '\n';
  }
  for (const ensim_info::LibraryMessage& message : report.messages) {
    if (std::any_of(report.errors.begin(), report.errors.end(),
                    [&](const ensim_info::Problem& error) { return error.line == message.line; })) {
      continue;
    }
    std::string text = message.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::cerr << "ensim-info: " << report.path << " line " << message.line << ": " << text << '\n';
  }
}

// Reads every file and prints its report; returns the exit status.
int Run(const ensim_info::Options& options) {
  bool all_read = true;
  ensim_info::json::Json reports = ensim_info::json::Json::array();
  for (const std::string& path : options.files) {
    const ensim_info::FileReport report =
        ensim_info::ReadFile(path, ensim_info::KindOfFile(path, options.event));
    PrintErrors(report);
    all_read = all_read && report.errors.empty() && report.messages.empty();
    if (options.json) {
      reports.push_back(ensim_info::JsonReport(report));
    } else {
      std::cout << ensim_info::TextReport(report) << std::flush;
    }
  }
  if (options.json) std::cout << ensim_info::json::Write(reports) << std::flush;
  if (!std::cout) {
    std::cerr << "ensim-info: the report could not be written to standard output\n";
    return 1;
  }
  return all_read ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  ensim_info::Options options;
  if (const std::optional<int> status =
          ensim_info::ParseOptions(command_line::Arguments(argc, argv), options)) {
    return *status;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "ensim-info: " << error.what() << '\n';
    return 1;
  }
}
