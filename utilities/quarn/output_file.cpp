#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quarn {
namespace {

constexpr std::size_t kFlushSize = 1 << 20;

}  // namespace

int OutputFile::Open(const std::string& path, Mode mode) {
  Close();
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::kReplace ? O_TRUNC : 0);
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return errno;
  truncate_pending_ = mode == Mode::kRewriteOnFirstWrite;
  error_ = 0;
  used_ = 0;
  return 0;
}

char* OutputFile::Reserve(std::size_t n) {
  if (used_ + n > capacity_) {
    Flush();
    if (n > capacity_) {
      capacity_ = std::max(n, kFlushSize + (kFlushSize >> 4));
      buffer_.reset(new char[capacity_]);
    }
  }
  return buffer_.get() + used_;
}

void OutputFile::Commit(char* end) {
  if (fd_ < 0) return;  // a file that did not open drops its text
  if (truncate_pending_) {
    truncate_pending_ = false;
    if (::ftruncate(fd_, 0) != 0 && error_ == 0) error_ = errno;
  }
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
  used_ = 0;
}

int OutputFile::Close() {
  if (fd_ < 0) return 0;
  Flush();
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  return error_;
}

}  // namespace quarn
