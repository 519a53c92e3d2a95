/*
 * Splits a stream into a caller's string, or hands out views into text held in memory, moving one
 * byte offset and one line count together.
 */
#include "text_format/text_lines.h"

#include <cstring>

namespace text_format {

bool ReadLine(std::istream& file, std::string& line) {
  if (!std::getline(file, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

TextLines::TextLines(std::string_view text) : text_(text) {
  if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

bool TextLines::NextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const char* begin = text_.data() + pos_;
  const std::size_t left = text_.size() - pos_;
  const void* feed = std::memchr(begin, '\n', left);
  std::size_t length =
      feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : left;
  // The offset moves on before the carriage return is trimmed: for "a\r\nb" the length is 2, the
  // offset becomes 3 and the line is "a".
  pos_ += feed ? length + 1 : length;
  if (length > 0 && begin[length - 1] == '\r') --length;
  line = std::string_view(begin, length);
  ++line_number_;
  return true;
}

std::string_view TextLines::PeekLine() {
  const Position here = position();
  std::string_view line;
  if (!NextLine(line)) line = {};
  Seek(here);
  return line;
}

}  // namespace text_format
