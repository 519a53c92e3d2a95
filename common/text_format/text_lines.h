// The lines of a text, as every reader of the programs splits them: a line ends at a line
// feed, and a carriage return before it is not part of the line (CR LF files read as LF
// files). TextLines hands out the lines of a text held in memory (a climate file's or a
// station list's contents, read whole), where a UTF-8 byte-order mark at the start of the
// text is not part of the first line; ReadLine takes them from a stream, and
// ReadBoundedLine takes them too but never holds more of a line than its limit, so that
// memory for one line is bounded whatever the input (a file of zero bytes without a line
// feed included).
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

// The longest line that the readers of headers, station lists, inventories and climate
// files take, in characters without the line end: the keyword lines of a header are read
// up to this length by the library's parsers.
inline constexpr std::size_t kLongestTextLine = 32768;
// The longest data line of a tb0 or r2c file: a row of 16384 cells at 1024 characters each.
inline constexpr std::size_t kLongestDataLine = std::size_t{1} << 24;

enum class LineRead {
  kLine,     // a line was read, its line end consumed
  kEnd,      // the end of the file, nothing read
  kTooLong,  // the line is longer than the limit: its first limit + 1 characters were read
};

// Reads the next line of `file` into `line` as ReadLine does, but reads no more of a line
// than `limit` characters and its line end. A longer line gives kTooLong with its first
// limit + 1 characters in `line` (a CR not counted), and the stream stands inside it.
LineRead ReadBoundedLine(std::istream& file, std::string& line, std::size_t limit);

// A text's lines checked for their length as the text comes in, piece by piece, so that
// a text read whole stops at its first line longer than `limit` (without its line end, LF
// or CR LF).
class LineLengthCheck {
 public:
  explicit LineLengthCheck(std::size_t limit) : limit_(limit) {}

  // Takes the next piece of the text. Returns false when a line is longer than the limit
  // (once false, the check is over).
  bool Take(std::string_view piece);
  // Whether the text's last line, which the end of the text ends, is within the limit.
  bool Finish() const;
  // The number of the line being taken, counted from 1: the line too long after a false.
  int line_number() const { return line_number_; }

 private:
  std::size_t limit_;
  std::size_t length_ = 0;  // of the line so far, a CR at its end included
  bool ends_in_cr_ = false;
  int line_number_ = 1;
};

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
