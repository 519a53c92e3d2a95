#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarn {

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

int InputFile::Open(const std::string& path) {
  text_.clear();
  pos_ = 0;
  line_number_ = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  struct stat info;
  std::size_t expected = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    expected = static_cast<std::size_t>(info.st_size);
  }
  // Read straight into the text; a file that grows while it is read is read to its end.
  std::size_t length = 0;
  text_.resize(expected + 1);
  for (;;) {
    if (length == text_.size()) text_.resize(text_.size() * 2);
    const ssize_t n = ::read(fd, text_.data() + length, text_.size() - length);
    if (n > 0) {
      length += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      length = 0;
      break;
    }
  }
  text_.resize(length);
  ::close(fd);
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
  return error;
}

bool InputFile::NextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const char* begin = text_.data() + pos_;
  const std::size_t left = text_.size() - pos_;
  const void* feed = std::memchr(begin, '\n', left);
  std::size_t length =
      feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : left;
  pos_ += feed ? length + 1 : length;
  if (length > 0 && begin[length - 1] == '\r') --length;
  line = std::string_view(begin, length);
  ++line_number_;
  return true;
}

std::string_view InputFile::PeekLine() {
  const Position here = position();
  std::string_view line;
  if (!NextLine(line)) line = {};
  Seek(here);
  return line;
}

}  // namespace quarn
