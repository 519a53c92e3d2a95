// An OutputFile is a text file the converter writes in one pass through a large buffer.
// A write error is remembered, not thrown, so that the caller decides at the close what a
// lost line means for its file.
#ifndef TARNVALE_QUARN_OUTPUT_FILE_H_
#define TARNVALE_QUARN_OUTPUT_FILE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quarn {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Close(); }

  // Opens `path` for writing: a missing file is created, an existing regular file
  // emptied; a device or a pipe (a log linked to /dev/null, say) is written as it is.
  // Returns 0 on success, else the system's error number; the file then stays closed
  // and what is written to it is dropped.
  int Open(const std::string& path);

  void Write(std::string_view text);
  void WriteLine(std::string_view text);

  // For text written in place: Reserve(n) returns room for n characters at the end of
  // the buffer; Commit(end) keeps what was written there up to `end`.
  char* Reserve(std::size_t n);
  void Commit(char* end);

  // Writes the buffer out and closes the file. Returns 0, or the error number of the
  // first write that failed since the open.
  int Close();

 private:
  void Flush();

  int fd_ = -1;
  int error_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Says in words why `path` could not be opened for writing with the error number
// `error`, naming the folder that is missing or the full path of the file.
std::string WhyNotOpened(const std::string& path, int error);

}  // namespace quarn

#endif  // TARNVALE_QUARN_OUTPUT_FILE_H_
