/*
 * Reads whole files with POSIX calls, handing a failure back as an errno value, and tests whether
 * a path exists.
 */
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quarn {

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

int ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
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
  // The spare byte lets a 100-byte file end without growing the buffer: the first read can fill
  // 100 of 101 bytes, and the next one finds the end.
  text.resize(expected + 1);
  for (;;) {
    // A read into no room returns 0 and would pass for the end of the file.
    if (length == text.size()) text.resize(text.size() * 2);
    const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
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
  text.resize(length);
  ::close(fd);
  return error;
}

}  // namespace quarn
