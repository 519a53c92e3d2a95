/*
 * Opens an EnSim file and feeds its header lines to a callback, tying library messages and errors
 * to the file's path and line number. The constructor opens the stream, Walk reads the header from
 * it, and ReadR2cHeader runs Walk with the r2c parser as callback. While Walk runs, the library's
 * message sink is replaced.
 */
#include "header_walk.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "grid_error.h"

namespace met_grid {
namespace {

// Collects what the library prints while it is in use, and restores the sink before.
class CollectedMessages {
 public:
  CollectedMessages()
      : previous_(EF_Module::SetMessageSink(
            [this](std::string_view line) { lines_.emplace_back(line); })) {}
  ~CollectedMessages() { EF_Module::SetMessageSink(std::move(previous_)); }
  // The installed sink holds `this`, and a copy would restore the previous sink twice.
  CollectedMessages(const CollectedMessages&) = delete;
  CollectedMessages& operator=(const CollectedMessages&) = delete;

  // Writes the lines collected since the last call to `notes`, placed at `where`.
  void Flush(const std::string& where, std::ostream& notes) {
    for (const std::string& line : lines_) notes << "met-grid: " << where << ": " << line << '\n';
    lines_.clear();
  }

 private:
  // Must stay declared before previous_, whose initialiser installs the sink that appends here.
  std::vector<std::string> lines_;
  EF_Module::MessageSink previous_;
};

}  // namespace

HeaderFile::HeaderFile(const std::string& path) : path_(path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw GridError(path + ": cannot open: it is a folder");
  }
  // Cleared so that a failed open cannot report an older error.
  errno = 0;
  file_.open(path, std::ios::binary);
  if (!file_.is_open()) {
    const int error = errno;
    throw GridError(
        path + ": cannot open: " + (error != 0 ? std::strerror(error) : "of an unknown cause"));
  }
}

void HeaderFile::Walk(const std::function<void(EF_Module::HeaderLine& line)>& take,
                      std::ostream& notes) {
  CollectedMessages messages;
  EF_Module::HeaderReader reader(file_);
  EF_Module::HeaderLine line;
  while (reader.Next(line)) {
    const std::string where = path_ + " line " + std::to_string(line.number);
    try {
      take(line);
    } catch (const EF_Module::InputError& error) {
      // Flushed before the throw, since unwinding destroys the collected lines.
      messages.Flush(where, notes);
      throw GridError(where + ": " + error.what());
    }
    messages.Flush(where, notes);
  }
  first_data_line_ = reader.LinesRead() + 1;
  // Drops only failbit; eofbit and badbit stay visible to later reads.
  file_.clear(file_.rdstate() & ~std::ios::failbit);
}

R2cFileHeader ReadR2cHeader(HeaderFile& file, std::ostream& notes) {
  R2cFileHeader header;
  EF_Module::InitR2CParam(header.param);
  file.Walk(
      [&](EF_Module::HeaderLine& line) {
        // The parser gets a copy, so `taken` keeps the value as read.
        std::string value = line.value;
        if (EF_Module::ParseR2CParam(header.param, line.keyword,
                                     static_cast<int>(line.keyword.size()), value) == 1) {
          header.taken[line.keyword] = line;
        }
      },
      notes);
  const std::string_view file_type = header.param.ensim.fileType.trimmed();
  // "Unknown" passes too; the comparison is case-sensitive.
  if (file_type != "Unknown" && file_type != "r2c") {
    throw GridError(file.path() + ": not an r2c file (:FileType \"" + std::string(file_type) +
                    "\")");
  }
  return header;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  EF_ParseUtilities::ToLowerCase(lower);
  return lower;
}

}  // namespace met_grid
