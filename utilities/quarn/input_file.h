// The converter's input files read from disk: each is read whole into memory, and its
// lines are then taken from the text (text_format/text_lines.h), so that the readers work on text
// alone, whether it came from a file or not.
#ifndef TARNVALE_QUARN_INPUT_FILE_H_
#define TARNVALE_QUARN_INPUT_FILE_H_

#include <string>

namespace quarn {

// True when something named `path` exists (a file or a directory).
bool FileExists(const std::string& path);

// What ReadWholeFile found wrong: nothing when both are 0.
struct FileFault {
  int error = 0;      // the system's error number when the file cannot be opened or read
  int long_line = 0;  // the number of a line longer than text_format::kLongestTextLine
  explicit operator bool() const { return error != 0 || long_line != 0; }
  // In words: the system's reason, or "line N is longer than 32768 characters".
  std::string Reason() const;
};

// Reads the whole file `path` into `text`, byte-order mark and line ends as they are. The
// reading stops at the first line longer than text_format::kLongestTextLine characters,
// so that an endless line takes no more memory than that. Returns what went wrong (a
// directory, say, or that line); `text` is then empty.
FileFault ReadWholeFile(const std::string& path, std::string& text);

}  // namespace quarn

#endif  // TARNVALE_QUARN_INPUT_FILE_H_
