// TextLines hands out the lines of a text held in memory, one by one: a climate file's or
// a station list's contents, read whole from their file or given as they are. A line ends
// at a line feed; a carriage return before it is not part of the line, and a UTF-8
// byte-order mark at the start of the text is not part of the first line.
#ifndef TARNVALE_QUARN_TEXT_LINES_H_
#define TARNVALE_QUARN_TEXT_LINES_H_

#include <cstddef>
#include <string_view>

namespace quarn {

// True for a line of nothing but blanks and tabs (an empty line included).
inline bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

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

}  // namespace quarn

#endif  // TARNVALE_QUARN_TEXT_LINES_H_
