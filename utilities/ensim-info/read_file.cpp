#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include "EF_Module.h"
#include "file_readers.h"
#include "header_reader.h"
#include "library_output.h"

namespace ensim_info {

FileKind KindOfFile(std::string_view path, bool event_option) {
  const std::string name = std::filesystem::path(path).filename().string();
  std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
  EF_ParseUtilities::ToLowerCase(ending);
  if (event_option || ending == ".evt") return FileKind::kEvent;
  if (EF_Module::IsFileTypeTB0(name)) return FileKind::kTb0;
  if (EF_Module::IsFileTypeR2C(name)) return FileKind::kR2c;
  return FileKind::kUnknown;
}

FileReport ReadFile(const std::string& path, FileKind kind) {
  FileReport report;
  report.path = path;
  report.kind = kind;
  if (kind == FileKind::kUnknown) {
    report.errors.push_back({std::nullopt,
                             "not read: the name ends neither in tb0, r2c nor .evt (use --event "
                             "for an event file of another name)"});
    return report;
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    report.errors.push_back({std::nullopt, "cannot open: it is a directory"});
    return report;
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    const int error = errno;
    report.errors.push_back(
        {std::nullopt, std::string("cannot open: ") +
                           (error != 0 ? std::strerror(error) : "of an unknown cause")});
    return report;
  }

  LibraryOutputCapture capture;
  HeaderReader reader(file, report, capture);
  try {
    switch (kind) {
      case FileKind::kTb0:
        ReadTb0(reader, report);
        break;
      case FileKind::kR2c:
        ReadR2c(reader, report);
        break;
      case FileKind::kEvent:
        ReadEvent(reader, report);
        break;
      case FileKind::kUnknown:
        break;
    }
  } catch (const EF_Module::InputError& error) {
    report.errors.push_back({reader.line_number(), error.what()});
  } catch (const std::bad_alloc&) {
    report.errors.push_back({reader.line_number(), "not enough memory to read on"});
  }
  reader.NoteLibraryOutput();
  return report;
}

}  // namespace ensim_info
