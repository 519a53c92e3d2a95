/*
 * Collects text in a buffer and passes it to a file descriptor with plain system calls. Open
 * chooses between writing to the path itself and writing to a temporary file, and Close flushes,
 * closes and renames or removes that file. The first failed write is kept in error_; from then on
 * nothing more is written, and Close returns it. An object can be opened again, which first ends
 * the file it still holds.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace files {
namespace {

constexpr std::size_t kFlushSize = 1 << 20;
// Texts of at least this size are written without passing through the buffer.
constexpr std::size_t kDirectSize = 1 << 16;

// What a result's real name holds now.
enum class Target { kNothingOrFile, kFolder, kReadOnlyFile, kDeviceOrPipe };

Target TargetOf(const std::string& path) {
  struct stat status {};
  // A path that cannot be looked at counts as free; whatever is wrong with it shows when the file
  // is created.
  if (::stat(path.c_str(), &status) != 0) return Target::kNothingOrFile;
  if (S_ISDIR(status.st_mode)) return Target::kFolder;
  if (!S_ISREG(status.st_mode)) return Target::kDeviceOrPipe;
  // A file that may not be written is not replaced either.
  return ::access(path.c_str(), W_OK) == 0 ? Target::kNothingOrFile : Target::kReadOnlyFile;
}

}  // namespace

OutputFile::~OutputFile() {
  CloseOrAbandon();
}

int OutputFile::Open(const std::string& path, Mode mode) {
  CloseOrAbandon();
  error_ = 0;
  used_ = 0;
  const Target target = mode == Mode::kReplace ? TargetOf(path) : Target::kNothingOrFile;
  if (target == Target::kFolder) return EISDIR;
  if (target == Target::kReadOnlyFile) return EACCES;
  if (mode == Mode::kInPlace || target == Target::kDeviceOrPipe) {
    // O_TRUNC empties a regular file and leaves devices and pipes alone.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
  }
  return temporary_.Create(path, [this](const std::string& name) {
    // O_EXCL makes the open fail when the name is already taken, so an existing file is never
    // written into.
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
  });
}

char* OutputFile::Reserve(std::size_t n) {
  if (used_ + n > capacity_) {
    // After the flush the buffer holds nothing to keep, so a larger one can replace it without
    // copying. Pointers from an earlier Reserve are then no longer valid.
    Flush();
    if (n > capacity_) {
      // The spare sixteenth is 65536 characters, as much as kDirectSize: Commit leaves fewer than
      // kFlushSize in the buffer, so a text short enough to be buffered by Write fits without an
      // early flush.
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
  if (text.size() >= kDirectSize) {
    // A large text goes out as it is, after what the buffer holds, without a copy.
    Flush();
    WriteOut(text.data(), text.size());
    return;
  }
  char* p = Reserve(text.size());
  Commit(std::copy(text.begin(), text.end(), p));
}

void OutputFile::Write(std::span<const std::string_view> texts) {
  // What is already in the buffer comes before these texts in the file, so it has to go out first.
  Flush();
  std::vector<iovec> pieces;
  for (const std::string_view text : texts) {
    if (!text.empty()) pieces.push_back({const_cast<char*>(text.data()), text.size()});
  }
  std::size_t next = 0;
  while (next < pieces.size() && error_ == 0 && fd_ >= 0) {
    // One writev call takes at most IOV_MAX pieces; a longer list needs several rounds.
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - next, IOV_MAX));
    const ssize_t n = ::writev(fd_, pieces.data() + next, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      break;
    }
    // The pieces written whole, then the rest of one written in part, on its own.
    auto written = static_cast<std::size_t>(n);
    // With pieces of 10, 20 and 30 characters and 25 written, the first is passed over, 15 remain,
    // and WriteOut sends the last 5 of the second before the loop goes on with the third.
    while (next < pieces.size() && written >= pieces[next].iov_len) {
      written -= pieces[next].iov_len;
      ++next;
    }
    if (written > 0) {
      WriteOut(static_cast<const char*>(pieces[next].iov_base) + written,
               pieces[next].iov_len - written);
      ++next;
    }
  }
}

void OutputFile::WriteLine(std::string_view text) {
  char* p = Reserve(text.size() + 1);
  p = std::copy(text.begin(), text.end(), p);
  *p++ = '\n';
  Commit(p);
}

void OutputFile::Flush() {
  WriteOut(buffer_.get(), used_);
  // The buffer is emptied even when the write failed, since the error already spoils the file and
  // the text would not be tried again.
  used_ = 0;
}

void OutputFile::WriteOut(const char* p, std::size_t left) {
  while (left > 0 && error_ == 0 && fd_ >= 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same piece is tried
      // again.
      if (errno == EINTR) continue;
      error_ = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

int OutputFile::Close() {
  // Nothing is open after a failed Open or an earlier Close, and the answer is then 0; an error is
  // reported only by the Close that ends the file.
  if (fd_ < 0) return 0;
  Flush();
  // Closing can report a late write failure, but an earlier error takes precedence.
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (error_ == 0) {
    error_ = temporary_.Rename();
  } else {
    temporary_.Remove();
  }
  return error_;
}

void OutputFile::CloseOrAbandon() {
  // Without a temporary file the text went straight to its path, as for a log or a device, and
  // what is still buffered is worth writing.
  if (!temporary_.exists()) {
    Close();
  } else {
    Abandon();
  }
}

void OutputFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  used_ = 0;
  temporary_.Remove();
}

int CheckOutputPlace(const std::string& path) {
  const Target target = TargetOf(path);
  if (target == Target::kFolder) return EISDIR;
  if (target == Target::kReadOnlyFile) return EACCES;
  if (target == Target::kDeviceOrPipe) return 0;
  std::error_code ignored;
  // A bare name such as "out.tb0" has an empty parent path; made absolute first, it gives the
  // current folder.
  const std::filesystem::path folder =
      std::filesystem::absolute(path, ignored).lexically_normal().parent_path();
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  // Creating or renaming a file in a folder needs both write and search permission on it.
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::string WhyNotOpened(const std::string& path, int error) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::path full = fs::absolute(path, ignored).lexically_normal();
  const fs::path folder = full.parent_path();
  if (error == ENOENT && !fs::is_directory(folder, ignored)) {
    return "the folder " + folder.string() + " does not exist, so " + path + " cannot be written";
  }
  return "cannot write " + path + " (" + full.string() + "): " + std::strerror(error);
}

}  // namespace files
