// An InputFile is a text file read whole into memory and handed out line by line. A line
// ends at a line feed; a carriage return before it is not part of the line, and a UTF-8
// byte-order mark at the start of the file is not part of the first line.
#ifndef TARNVALE_QUARN_INPUT_FILE_H_
#define TARNVALE_QUARN_INPUT_FILE_H_

#include <string>
#include <string_view>

namespace quarn {

// True when something named `path` exists (a file or a directory).
bool FileExists(const std::string& path);

// True for a line of nothing but blanks and tabs (an empty line included).
inline bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

class InputFile {
 public:
  // Reads the whole file. Returns 0, or the system's error number when the file cannot
  // be opened or read (a directory, say); the file then has no lines.
  int Open(const std::string& path);

  // Takes the next line into `line`, valid until the next Open. Returns false at the end.
  bool NextLine(std::string_view& line);
  // The whole text of the file as read, byte-order mark included.
  std::string_view text() const { return text_; }
  // The next line without taking it; empty at the end.
  std::string_view PeekLine();
  // The number of the line NextLine took last, counted from 1 (0 before the first).
  int line_number() const { return line_number_; }

  // Where the file stands, to come back to with Seek.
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
  std::string text_;
  std::size_t pos_ = 0;
  int line_number_ = 0;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_INPUT_FILE_H_
