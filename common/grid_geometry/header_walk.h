// Reading the header of an EnSim file (the --grid r2c files of met-grid and met-sta-list,
// met-grid's --elevation r2c and tb0 files) with the library's whole-header readers: the file
// opened, the library's fatal InputError turned into a GeometryError that names the file and line,
// and the texts the library prints noted on the error stream with their place and the reading
// program's name instead of mixing into standard output. The r2c header that the grid and the
// elevations both read is read here once for both.
#ifndef TARNVALE_GRID_GEOMETRY_HEADER_WALK_H_
#define TARNVALE_GRID_GEOMETRY_HEADER_WALK_H_

#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "EF_Module.h"
#include "grid_geometry/geometry_error.h"

namespace grid_geometry {

// `text` lower-cased, for the header's names that count in any case.
std::string Lower(std::string_view text);

class HeaderFile {
 public:
  // Opens `path` for `program` (the name its notes start with); throws GeometryError
  // "<path>: cannot open: <why>" when it cannot.
  HeaderFile(const std::string& path, std::string_view program);

  // Reads the header with `read` (EF_Module::ReadTB0Header or ReadR2CHeader) into `file`.
  // An InputError becomes GeometryError "<path> line <n>: <report>", and a :FileType other
  // than the reader's (a tb0 given as an r2c) GeometryError "<path> line <n>: not an r2c
  // file (:FileType "tb0")"; what the library printed about that line is left out. The
  // texts it printed about other lines go to `notes` as "<program>: <path> line <n>: <text>",
  // one line each. Afterwards the stream stands at the first data line.
  template <class File>
  void ReadHeader(void (*read)(std::istream&, File&, EF_Module::HeaderReader::OtherLine),
                  File& file, std::ostream& notes) {
    try {
      read(file_, file, EF_Module::HeaderReader::OtherLine::kLeave);
    } catch (const EF_Module::InputError& error) {
      Note(file.notes, notes, error.line());
      throw AtLine(error);
    }
    constexpr std::string_view kKind =
        std::is_same_v<File, EF_Module::TB0File> ? std::string_view("tb0") : "r2c";
    CheckFileType(kKind, file.header.ensim.fileType.trimmed(), FileTypeLine(file.taken, file.notes),
                  file.notes, notes);
    Placed(file.headerLines);
  }

  const std::string& path() const { return path_; }
  const std::string& program() const { return program_; }
  std::ifstream& stream() { return file_; }
  // The number in the file (from 1) of the line the stream stands at after Walk.
  std::int64_t first_data_line() const { return first_data_line_; }

 private:
  // Writes the library's texts of `found` to `notes`, those about line `left_out` left out.
  void Note(const EF_Module::HeaderNotes& found, std::ostream& notes, int left_out) const;
  // Throws the GeometryError of a :FileType `type` (on line `type_line`, 0 for none) that
  // is not `kind`; else writes the library's texts of `found` to `notes`.
  void CheckFileType(std::string_view kind, std::string_view type, int type_line,
                     const EF_Module::HeaderNotes& found, std::ostream& notes) const;
  // The number of the header's last :FileType line, taken or refused; 0 for none.
  static int FileTypeLine(const std::vector<EF_Module::HeaderLine>& taken,
                          const EF_Module::HeaderNotes& found);
  GeometryError AtLine(const EF_Module::InputError& error) const;
  // Notes that the header had `lines` lines, and clears the stream's failure of a header
  // that ended with the file.
  void Placed(int lines);

  std::string path_;
  std::string program_;
  std::ifstream file_;
  std::int64_t first_data_line_ = 1;
};

// The header of an r2c file as the library's ReadR2CHeader reads it, with the last line of
// each keyword the parser took, for the messages that quote a value.
struct R2cFileHeader {
  EF_Module::R2CParam param;
  std::map<std::string, EF_Module::HeaderLine> taken;  // by lower-cased keyword
  std::vector<EF_Module::HeaderLine> lines;            // those taken, in order
  EF_Module::HeaderNotes notes;                        // what ReadR2CHeader noted
};

// Refuses `header` of the r2c file `path` without its origin lines (CheckGridOrigin).
void RequireOrigin(const std::string& path, const R2cFileHeader& header);

// Reads the header of the r2c file `file` with ReadR2CHeader as HeaderFile::ReadHeader
// does. Throws GeometryError as that does, and for a number of the grid's lines that
// CheckGridNumbers refuses.
R2cFileHeader ReadR2cHeader(HeaderFile& file, std::ostream& notes);

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_HEADER_WALK_H_
