/*
 * Opens a file and handles what the library's header readers report about it. The constructor
 * opens the stream; ReadHeader then runs the library's reader, prints its messages through Note,
 * refuses a wrong :FileType and lets Placed record where the data start. ReadR2cHeader adds the
 * check of the grid's numbers and files the taken lines by keyword. The origin is left to
 * RequireOrigin, so that a caller can make its own checks first.
 */
#include "grid_geometry/header_walk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "grid_geometry/geometry_error.h"
#include "grid_geometry/grid_lines.h"
#include "text_format/fixed_text.h"

namespace grid_geometry {
HeaderFile::HeaderFile(const std::string& path, std::string_view program)
    : path_(path), program_(program) {
  std::error_code ignored;
  // On Linux a folder can open as a stream and fail only when read, so it is refused here with a
  // clear cause.
  if (std::filesystem::is_directory(path, ignored)) {
    throw GeometryError(path + ": cannot open: it is a folder");
  }
  // Cleared so that an old error is not given as the cause if the open sets none.
  errno = 0;
  file_.open(path, std::ios::binary);
  if (!file_.is_open()) {
    const int error = errno;
    throw GeometryError(
        path + ": cannot open: " + (error != 0 ? std::strerror(error) : "of an unknown cause"));
  }
}

void HeaderFile::Note(const EF_Module::HeaderNotes& found, std::ostream& notes,
                      int left_out) const {
  // The texts about one line joined into one, without the blanks that pad them.
  const std::vector<EF_Module::NumberedLine>& messages = found.messages;
  // The inner loop advances i past all neighbouring messages of one line number.
  for (std::size_t i = 0; i < messages.size();) {
    const int number = messages[i].number;
    std::string text;
    for (; i < messages.size() && messages[i].number == number; ++i) {
      const std::string_view piece = text_format::TrimRight(messages[i].text);
      if (piece.empty()) continue;
      if (!text.empty()) text += ' ';
      text += piece;
    }
    if (number == left_out || text.empty()) continue;
    notes << program_ << ": " << path_ << " line " << number << ": " << text << '\n';
  }
}

int HeaderFile::FileTypeLine(const std::vector<EF_Module::HeaderLine>& taken,
                             const EF_Module::HeaderNotes& found) {
  int line = 0;
  for (const EF_Module::HeaderLine& taken_line : taken) {
    if (taken_line.keyword == ":filetype") line = taken_line.number;
  }
  // Refused lines are in a list of their own, so the later number wins: taken on 3 and refused on
  // 8 gives 8.
  for (const EF_Module::NumberedLine& rejected : found.rejected) {
    std::string keyword;
    std::string value;
    EF_ParseUtilities::SplitLine(rejected.text, keyword, value);
    if (Lower(keyword) == ":filetype") line = std::max(line, rejected.number);
  }
  return line;
}

void HeaderFile::CheckFileType(std::string_view kind, std::string_view type, int type_line,
                               const EF_Module::HeaderNotes& found, std::ostream& notes) const {
  if (type == "Unknown" || type == kind) {
    Note(found, notes, 0);
    return;
  }
  // The messages about other lines are written before the throw, or they would be lost.
  Note(found, notes, type_line);
  throw GeometryError(path_ + (type_line > 0 ? " line " + std::to_string(type_line) : "") +
                      (kind == "r2c" ? ": not an " : ": not a ") + std::string(kind) +
                      " file (:FileType \"" + std::string(type) + "\")");
}

GeometryError HeaderFile::AtLine(const EF_Module::InputError& error) const {
  return GeometryError(path_ + " line " + std::to_string(error.line()) + ": " + error.what());
}

void HeaderFile::Placed(int lines) {
  first_data_line_ = std::int64_t{lines} + 1;
  // Only failbit is dropped; eofbit and badbit keep their state.
  file_.clear(file_.rdstate() & ~std::ios::failbit);
}

R2cFileHeader ReadR2cHeader(HeaderFile& file, std::ostream& notes) {
  EF_Module::R2CFile read;
  file.ReadHeader<EF_Module::R2CFile>(EF_Module::ReadR2CHeader, read, notes);
  CheckGridNumbers(file.path(), read.taken);
  R2cFileHeader header;
  header.param = std::move(read.header);
  // Copied, since the loop below moves the lines out of read.taken; in the map a repeated keyword
  // keeps its last line.
  header.lines = read.taken;
  header.notes = std::move(read.notes);
  for (EF_Module::HeaderLine& line : read.taken) header.taken[line.keyword] = std::move(line);
  return header;
}

void RequireOrigin(const std::string& path, const R2cFileHeader& header) {
  CheckGridOrigin(path, header.lines, header.notes);
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  EF_ParseUtilities::ToLowerCase(lower);
  return lower;
}

}  // namespace grid_geometry
