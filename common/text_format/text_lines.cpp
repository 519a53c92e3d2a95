#include "text_format/text_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace text_format {

bool ReadLine(std::istream& file, std::string& line) {
  if (!std::getline(file, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

LineRead ReadBoundedLine(std::istream& file, std::string& line, std::size_t limit) {
  line.clear();
  // A line of `limit` characters may carry a CR before its LF.
  const std::size_t most = limit + 1;
  std::size_t kept = 0;
  std::size_t piece = 256;
  bool took = false;
  for (;;) {
    const std::size_t room = std::min(piece, most - kept);
    line.resize(kept + room + 1);  // getline ends what it stores with a NUL
    file.getline(line.data() + kept, static_cast<std::streamsize>(room + 1));
    const auto count = static_cast<std::size_t>(file.gcount());
    const bool failed = file.fail();
    const bool ended = file.eof();
    if (failed) file.clear(file.rdstate() & ~std::ios::failbit);
    if (count > 0) took = true;
    if (!failed || ended) {
      // Ended by its line feed (counted, not stored) or by the end of the file.
      const std::size_t stored = ended ? count : count - 1;
      line.resize(kept + stored);
      if (!took) {
        file.setstate(std::ios::failbit);  // as std::getline at the end of a file
        return LineRead::kEnd;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line.size() > limit ? LineRead::kTooLong : LineRead::kLine;
    }
    // The room was filled before a line feed.
    kept += count;
    line.resize(kept);
    if (kept >= most) return LineRead::kTooLong;
    piece = std::min(piece * 2, std::numeric_limits<std::size_t>::max() / 4);
  }
}

bool LineLengthCheck::Take(std::string_view piece) {
  for (;;) {
    const void* feed = std::memchr(piece.data(), '\n', piece.size());
    if (!feed) {
      if (!piece.empty()) ends_in_cr_ = piece.back() == '\r';
      length_ += piece.size();
      // Even a CR at its end leaves the line too long.
      return length_ <= limit_ + 1;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - piece.data());
    if (length > 0) ends_in_cr_ = piece[length - 1] == '\r';
    length_ += length;
    if (!Finish()) return false;
    piece.remove_prefix(length + 1);
    length_ = 0;
    ends_in_cr_ = false;
    if (line_number_ < std::numeric_limits<int>::max()) ++line_number_;
  }
}

bool LineLengthCheck::Finish() const {
  return length_ - (ends_in_cr_ ? 1 : 0) <= limit_;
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
