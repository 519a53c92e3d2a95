/*
 * Compares device and inode after following links, so different spellings of one file match; a
 * failed lookup gives false.
 */
#include "overwrite_guard.h"

#include <sys/stat.h>

namespace files {

bool WouldWriteOver(const std::string& output, const std::string& input) {
  struct stat read {};
  struct stat written {};
  if (::stat(input.c_str(), &read) != 0 || ::stat(output.c_str(), &written) != 0) return false;
  return S_ISREG(read.st_mode) && read.st_dev == written.st_dev && read.st_ino == written.st_ino;
}

}  // namespace files
