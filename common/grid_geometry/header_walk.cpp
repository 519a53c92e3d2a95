#include "grid_geometry/header_walk.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "grid_geometry/geometry_error.h"
#include "grid_geometry/grid_lines.h"

namespace grid_geometry {
HeaderFile::HeaderFile(const std::string& path) : path_(path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw GeometryError(path + ": cannot open: it is a folder");
  }
  errno = 0;
  file_.open(path, std::ios::binary);
  if (!file_.is_open()) {
    const int error = errno;
    throw GeometryError(
        path + ": cannot open: " + (error != 0 ? std::strerror(error) : "of an unknown cause"));
  }
}

void HeaderFile::Note(const EF_Module::HeaderNotes& found, std::ostream& notes) const {
  for (const EF_Module::NumberedLine& message : found.messages) {
    notes << "met-grid: " << path_ << " line " << message.number << ": " << message.text << '\n';
  }
}

GeometryError HeaderFile::AtLine(const EF_Module::InputError& error) const {
  return GeometryError(path_ + " line " + std::to_string(error.line()) + ": " + error.what());
}

void HeaderFile::Placed(int lines) {
  first_data_line_ = std::int64_t{lines} + 1;
  file_.clear(file_.rdstate() & ~std::ios::failbit);
}

R2cFileHeader ReadR2cHeader(HeaderFile& file, std::ostream& notes) {
  EF_Module::R2CFile read;
  file.ReadHeader<EF_Module::R2CFile>(EF_Module::ReadR2CHeader, read, notes);
  const std::string_view file_type = read.header.ensim.fileType.trimmed();
  if (file_type != "Unknown" && file_type != "r2c") {
    throw GeometryError(file.path() + ": not an r2c file (:FileType \"" + std::string(file_type) +
                        "\")");
  }
  CheckGridNumbers(file.path(), read.taken);
  R2cFileHeader header;
  header.param = std::move(read.header);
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
