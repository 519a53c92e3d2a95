// The converter's input files read from disk: each is read whole into memory, and its
// lines are then taken from the text (text_format/text_lines.h), so that the readers work on text
// alone, whether it came from a file or not.
#ifndef TARNVALE_QUARN_INPUT_FILE_H_
#define TARNVALE_QUARN_INPUT_FILE_H_

#include <string>

namespace quarn {

// True when something named `path` exists (a file or a directory).
bool FileExists(const std::string& path);

// Reads the whole file `path` into `text`, byte-order mark and line ends as they are.
// Returns 0, or the system's error number when the file cannot be opened or read (a
// directory, say); `text` is then empty.
int ReadWholeFile(const std::string& path, std::string& text);

}  // namespace quarn

#endif  // TARNVALE_QUARN_INPUT_FILE_H_
