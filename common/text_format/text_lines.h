// The lines of a text, as every reader of the programs splits them: a line ends at a line
// feed, and a carriage return before it is not part of the line (CR LF files read as LF
// files). TextLines hands out the lines of a text held in memory (a climate file's or a
// station list's contents, read whole), where a UTF-8 byte-order mark at the start of the
// text is not part of the first line; ReadLine takes them from a stream.
#ifndef TARNVALE_TEXT_FORMAT_TEXT_LINES_H_
#define TARNVALE_TEXT_FORMAT_TEXT_LINES_H_

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace text_format {

// The UTF-8 byte-order mark that some programs write at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True for a line of nothing but blanks and tabs (an empty line included).
inline bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads the next line of `file` into `line`, without its line end (LF or CR LF). Returns
// false at the end of the file, as std::getline does.
bool ReadLine(std::istream& file, std::string& line);

class TextLines {
 public:
  // The lines of `text`, which must outlive this object and the lines handed out.
  explicit TextLines(std::string_view text);

  // Takes the next line into `line`. Returns false at the end.
  bool NextLine(std::string_view& line);
  // The next line without taking it; empty at the end.
  std::string_view PeekLine();
  // The number of the line NextLine took last, counted from 1 (0 before the first).
  int line_number() const { return line_number_; }

  // Where the reading stands, to come back to with Seek.
  struct Position {
    std::size_t offset;
    int line_number;
    friend bool operator==(const Position&, const Position&) = default;
  };
  Position position() const { return {pos_, line_number_}; }
  void Seek(const Position& position) {
    pos_ = position.offset;
    line_number_ = position.line_number;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_number_ = 0;
};

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_TEXT_LINES_H_
