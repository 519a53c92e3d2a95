/*
 * Points std::cout at a string buffer while an object lives, and cuts what arrived there into
 * trimmed lines.
 */
#include "library_output.h"

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

namespace ensim_info {

LibraryOutputCapture::LibraryOutputCapture() : saved_(std::cout.rdbuf(collected_.rdbuf())) {}

LibraryOutputCapture::~LibraryOutputCapture() {
  std::cout.rdbuf(saved_);
}

std::string LibraryOutputCapture::Take() {
  const std::string raw = collected_.str();
  collected_.str(std::string());
  std::string text;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    std::string_view line(raw.data() + start, end - start);
    line = line.substr(0, line.find_last_not_of(' ') + 1);  // npos + 1 is 0: a blank line
    // The separator goes before each line but the first, so "a  \nb\n" becomes "a\nb" and the
    // final line end adds nothing.
    if (start > 0) text += '\n';
    text += line;
    start = end + 1;
  }
  return text;
}

}  // namespace ensim_info
