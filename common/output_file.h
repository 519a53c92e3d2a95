// An OutputFile is a text file a tool writes in one pass through a large buffer. A file
// that is a result of the run (a tb0 file, a station list) is written under a temporary
// name in its folder and renamed over its real name only once it is complete, so that a
// run that fails or is killed leaves the previous file whole, never a truncated one (and
// a run stopped by SIGINT or SIGTERM no temporary file: temporary_file.h). A
// log is written in place, as the run goes. A write error is remembered, not thrown, so
// that the caller decides at the close what a lost line means for its file.
#ifndef TARNVALE_OUTPUT_FILE_H_
#define TARNVALE_OUTPUT_FILE_H_

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "temporary_file.h"

namespace files {

class OutputFile {
 public:
  enum class Mode {
    kReplace,  // a result: written aside, renamed over the real name at a successful Close
    kInPlace,  // a log: emptied at the open and written where it is
  };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Closes a file in place; a result that was not closed is abandoned, its temporary file
  // removed and the real name left as it was.
  ~OutputFile();

  // Opens `path` for writing. kReplace creates "<path>.tmp<process id>" beside it (its
  // folder must exist and be writable; a folder or a file that may not be written at
  // `path` is refused as opening it would be); kInPlace creates a missing file and
  // empties an existing regular one. A device or a pipe (an output linked to /dev/null, say) is
  // written as it is in both modes. Returns 0 on success, else the system's error number;
  // the file then stays closed and what is written to it is dropped.
  int Open(const std::string& path, Mode mode);

  void Write(std::string_view text);
  // Writes `texts` one after another, with as few system calls as the system allows and
  // without copying them together.
  void Write(std::span<const std::string_view> texts);
  void WriteLine(std::string_view text);

  // For text written in place: Reserve(n) returns room for n characters at the end of
  // the buffer; Commit(end) keeps what was written there up to `end`.
  char* Reserve(std::size_t n);
  void Commit(char* end);

  // Writes the buffer out and closes the file; a result then takes its real name. Returns
  // 0, or the error number of the first write, close or rename that failed since the
  // open; a result that failed is removed and the real name keeps its previous file.
  int Close();

 private:
  void Flush();
  // Writes `size` characters from `text` to the file, unless it is closed or a write
  // failed before.
  void WriteOut(const char* text, std::size_t size);
  // Closes a file written in place; abandons a result that was not closed.
  void CloseOrAbandon();
  void Abandon();

  int fd_ = -1;
  int error_ = 0;
  TemporaryFile temporary_;  // the name written to until Close, for a result
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Whether a result can be written at `path` as OutputFile::Open(path, kReplace) would
// write it, checked before a run does any work: its folder exists and may be written to,
// and `path` is neither a folder nor a file that may not be written. Returns 0, or the
// error number that opening it would give (ENOENT for a missing folder, ENOTDIR, EACCES,
// EISDIR); WhyNotOpened says it in words.
int CheckOutputPlace(const std::string& path);

// Says in words why `path` could not be opened for writing with the error number
// `error`, naming the folder that is missing or the full path of the file.
std::string WhyNotOpened(const std::string& path, int error);

}  // namespace files

#endif  // TARNVALE_OUTPUT_FILE_H_
