/*
 * Writes text files through one large buffer and words the reason when a file cannot be opened.
 * Callers take room with Reserve, fill it and hand the end back to Commit, as Write and WriteLine
 * do, and Flush empties the buffer into the file. The first write error stays in error_, later
 * text is dropped, and Close returns the error.
 */
#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quarn {
namespace {

constexpr std::size_t kFlushSize = 1 << 20;

}  // namespace

int OutputFile::Open(const std::string& path) {
  Close();
  // O_TRUNC empties a regular file and leaves devices and pipes alone.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return errno;
  error_ = 0;
  used_ = 0;
  return 0;
}

char* OutputFile::Reserve(std::size_t n) {
  if (used_ + n > capacity_) {
    Flush();
    if (n > capacity_) {
      // The extra sixteenth, 65536 bytes above the 1048576 at which Commit flushes, lets a short
      // piece fit without a flush here. The flush above must come first, because the old buffer is
      // thrown away.
      capacity_ = std::max(n, kFlushSize + (kFlushSize >> 4));
      buffer_.reset(new char[capacity_]);
    }
  }
  return buffer_.get() + used_;
}

void OutputFile::Commit(char* end) {
  if (fd_ < 0) return;  // a file that did not open drops its text
  used_ = static_cast<std::size_t>(end - buffer_.get());
  if (used_ >= kFlushSize) Flush();
}

void OutputFile::Write(std::string_view text) {
  char* p = Reserve(text.size());
  Commit(std::copy(text.begin(), text.end(), p));
}

void OutputFile::WriteLine(std::string_view text) {
  char* p = Reserve(text.size() + 1);
  p = std::copy(text.begin(), text.end(), p);
  *p++ = '\n';
  Commit(p);
}

void OutputFile::Flush() {
  const char* p = buffer_.get();
  std::size_t left = used_;
  while (left > 0 && error_ == 0 && fd_ >= 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Text that could not be written is dropped as well, so the buffer is empty after each flush.
  used_ = 0;
}

std::string WhyNotOpened(const std::string& path, int error) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // From /a/b/c, the path ../../tempg/x.tb0 becomes /a/tempg/x.tb0, so the message can name the
  // folder in full.
  const fs::path full = fs::absolute(path, ignored).lexically_normal();
  const fs::path folder = full.parent_path();
  if (error == ENOENT && !fs::is_directory(folder, ignored)) {
    return "the folder " + folder.string() + " does not exist, so " + path + " cannot be written";
  }
  return "cannot write " + path + " (" + full.string() + "): " + std::strerror(error);
}

int OutputFile::Close() {
  if (fd_ < 0) return 0;
  Flush();
  // An earlier write error is kept in preference to one from close.
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  return error_;
}

}  // namespace quarn
