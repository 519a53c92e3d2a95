// An OutputFile is a text file the converter writes in one pass through a large buffer.
// A write error is remembered, not thrown, so that the caller decides at the close what a
// lost line means for its file.
#ifndef TARNVALE_QUARN_OUTPUT_FILE_H_
#define TARNVALE_QUARN_OUTPUT_FILE_H_

#include <string>
#include <string_view>

namespace quarn {

class OutputFile {
 public:
  enum class Mode {
    kReplace,             // created, or an existing file emptied at the open
    kRewriteOnFirstWrite  // created if missing; an existing file keeps its content
                          // until the first write, which starts it from its beginning
  };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Close(); }

  // Opens `path`. Returns 0 on success, else the system's error number; the file then
  // stays closed and writes to it are dropped.
  int Open(const std::string& path, Mode mode);
  bool is_open() const { return fd_ >= 0; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
  }

  // Writes the buffer out and closes the file. Returns 0, or the error number of the
  // first write that failed since the open.
  int Close();

 private:
  void Flush();

  int fd_ = -1;
  bool truncate_pending_ = false;
  int error_ = 0;
  std::string buffer_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_OUTPUT_FILE_H_
