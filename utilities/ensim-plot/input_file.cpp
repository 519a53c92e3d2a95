/*
 * Opens input files and turns what goes wrong with them or their headers into PlotError.
 */
#include "input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "plot_error.h"
#include "text_format/fixed_text.h"

namespace ensim_plot {

std::ifstream OpenInput(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw PlotError(path + ": cannot open: it is a folder");
  }
  // Cleared so that an old error is not reported when opening sets none, and copied below before
  // building the message can change it.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    const int error = errno;
    throw PlotError(
        path + ": cannot open: " + (error != 0 ? std::strerror(error) : "of an unknown cause"));
  }
  return file;
}

}  // namespace ensim_plot

namespace ensim_plot {

void RefuseLibraryMessages(const std::string& path, const EF_Module::HeaderNotes& notes) {
  if (notes.messages.empty()) return;
  const int number = notes.messages.front().number;
  std::string text;
  for (const EF_Module::NumberedLine& message : notes.messages) {
    if (message.number != number) break;
    const std::string_view line = text_format::TrimRight(message.text);
    // Skipped so that blank lines add no extra separators.
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  throw ErrorAtLine(path, number, text);
}

}  // namespace ensim_plot
