#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "text_format/text_lines.h"

namespace quarn {

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::string FileFault::Reason() const {
  if (error != 0) return std::strerror(error);
  return "line " + std::to_string(long_line) + " is longer than " +
         std::to_string(text_format::kLongestTextLine) + " characters";
}

FileFault ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {errno, 0};
  FileFault fault;
  text_format::LineLengthCheck lines(text_format::kLongestTextLine);
  bool within = true;
  struct stat info;
  std::size_t expected = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    expected = static_cast<std::size_t>(info.st_size);
  }
  // Read straight into the text; a file that grows while it is read is read to its end.
  // The first piece is at most 64 MB, so that a large file of one endless line (a sparse
  // file) is not taken in whole before its first line is found too long.
  constexpr std::size_t kFirstPiece = std::size_t{1} << 26;
  std::size_t length = 0;
  text.resize(std::min(expected, kFirstPiece) + 1);
  for (;;) {
    if (length == text.size()) text.resize(text.size() * 2);
    const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
    if (n > 0) {
      const std::string_view piece(text.data() + length, static_cast<std::size_t>(n));
      length += static_cast<std::size_t>(n);
      within = lines.Take(piece);
      if (!within) break;
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      fault.error = errno;
      break;
    }
  }
  if (fault.error == 0 && !(within && lines.Finish())) {
    fault.long_line = lines.line_number();
  }
  text.resize(fault ? 0 : length);
  ::close(fd);
  return fault;
}

}  // namespace quarn
