#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "EF_Module.h"
#include "file_readers.h"
#include "header_notes.h"

namespace ensim_info {
namespace {

// A fatal input error as a problem of the file, on the line of the file it names. The
// data reader's report begins with "line N: " too, which the report shows apart.
Problem FatalProblem(const EF_Module::InputError& error) {
  std::string_view text = error.what();
  if (error.line() == 0) return {std::nullopt, std::string(text)};
  const std::string prefix = "line " + std::to_string(error.line()) + ": ";
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return {error.line(), std::string(text)};
}

// The ":FileType" that the header gives, or "Unknown" when it gives none.
std::string_view FileTypeOf(const FileReport& report) {
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) {
    return tb0->header.ensim.fileType.trimmed();
  }
  if (const auto* r2c = std::get_if<R2cContents>(&report.contents)) {
    return r2c->header.ensim.fileType.trimmed();
  }
  return "Unknown";
}

// An error for a tb0 or r2c file whose header says it is a file of another type than
// its name does (an r2c that is really a tb0).
void CheckFileType(FileReport& report) {
  const std::string_view type = FileTypeOf(report);
  if (type == "Unknown") return;
  std::string lower(type);
  EF_ParseUtilities::ToLowerCase(lower);
  const std::string_view kind = KindName(report.kind);
  if (lower == kind) return;
  report.errors.push_back({report.file_type_line,
                           std::string(kind == "r2c" ? "not an " : "not a ") + std::string(kind) +
                               " file as its name says (:FileType \"" + std::string(type) + "\")"});
}

}  // namespace

FileKind KindOfFile(std::string_view path, bool event_option) {
  const std::string name = std::filesystem::path(path).filename().string();
  // A name under four characters cannot end in ".evt". Lower-casing the copy lets "RUN.EVT" match
  // too.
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

  HeaderNotes notes(report);
  try {
    switch (kind) {
      case FileKind::kTb0:
        ReadTb0(file, notes, report);
        break;
      case FileKind::kR2c:
        ReadR2c(file, notes, report);
        break;
      case FileKind::kEvent:
        ReadEvent(file, notes, report);
        break;
      case FileKind::kUnknown:
        break;
    }
  } catch (const EF_Module::InputError& error) {
    report.errors.push_back(FatalProblem(error));
  } catch (const std::bad_alloc&) {
    report.errors.push_back({notes.last_line(), "not enough memory to read on"});
  }
  notes.NoteMessages();
  if (kind == FileKind::kTb0 || kind == FileKind::kR2c) CheckFileType(report);
  return report;
}

int CountDataLines(std::istream& file) {
  // Reading to the end can leave failbit set, and seekg does not move a failed stream.
  file.clear();
  file.seekg(0);
  return EF_Module::CountDataLinesAfterHeader(file);
}

}  // namespace ensim_info
