#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quarn {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

}  // namespace

int OutputFile::Open(const std::string& path, Mode mode) {
  Close();
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::kReplace ? O_TRUNC : 0);
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return errno;
  truncate_pending_ = mode == Mode::kRewriteOnFirstWrite;
  error_ = 0;
  buffer_.reserve(kBufferSize);
  return 0;
}

void OutputFile::Write(std::string_view text) {
  if (fd_ < 0) return;
  if (truncate_pending_) {
    truncate_pending_ = false;
    if (::ftruncate(fd_, 0) != 0 && error_ == 0) error_ = errno;
  }
  buffer_ += text;
  if (buffer_.size() >= kBufferSize) Flush();
}

void OutputFile::Flush() {
  const char* p = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0 && error_ == 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

int OutputFile::Close() {
  if (fd_ < 0) return 0;
  Flush();
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  return error_;
}

}  // namespace quarn
