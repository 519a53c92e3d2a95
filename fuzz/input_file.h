// The fuzzer's input as a file that a reader opens by its name, kept in memory (a memfd)
// so that a run of millions of inputs writes nothing to disk.
#ifndef TARNVALE_FUZZ_INPUT_FILE_H_
#define TARNVALE_FUZZ_INPUT_FILE_H_

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "fuzz_support.h"

namespace fuzz_support {

class InputFile {
 public:
  InputFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
    Check(fd_ >= 0, "a memory file can be made for the input");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() { ::close(fd_); }

  // Makes the file hold `text` exactly; returns its name.
  const std::string& Hold(std::string_view text) {
    Check(::ftruncate(fd_, 0) == 0, "the memory file can be emptied");
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t n =
          ::pwrite(fd_, text.data() + written, text.size() - written, static_cast<off_t>(written));
      Check(n > 0, "the input can be written to the memory file");
      written += static_cast<std::size_t>(n);
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace fuzz_support

#endif  // TARNVALE_FUZZ_INPUT_FILE_H_
