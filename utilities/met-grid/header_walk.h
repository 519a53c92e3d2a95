// Reading the header of an EnSim file (the --grid and --elevation r2c files, the tb0
// files) through the library's HeaderReader: the file opened, every keyword line handed
// to the caller's parser, the library's fatal InputError turned into a GridError that
// names the file and line, and the texts the library prints noted on the error stream
// with their place instead of mixing into standard output. The r2c header that the grid
// and the elevations both read is read here once for both.
#ifndef TARNVALE_MET_GRID_HEADER_WALK_H_
#define TARNVALE_MET_GRID_HEADER_WALK_H_

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "EF_Module.h"

namespace met_grid {

class HeaderFile {
 public:
  // Opens `path`; throws GridError "<path>: cannot open: <why>" when it cannot.
  explicit HeaderFile(const std::string& path);

  // Offers every keyword line of the header to `take`, in order, up to the end of the
  // header. An InputError thrown by `take` becomes GridError "<path> line <n>: <report>";
  // a line the library prints meanwhile goes to `notes` as "met-grid: <path> line <n>:
  // <text>". Afterwards the file stands at the first data line.
  void Walk(const std::function<void(EF_Module::HeaderLine& line)>& take, std::ostream& notes);

  const std::string& path() const { return path_; }
  std::ifstream& stream() { return file_; }
  // The number in the file (from 1) of the line the stream stands at after Walk.
  std::int64_t first_data_line() const { return first_data_line_; }

 private:
  std::string path_;
  std::ifstream file_;
  std::int64_t first_data_line_ = 1;
};

// The header of an r2c file as the library's ParseR2CParam reads it, with the last line of
// each keyword the parser took, for the messages that quote a value.
struct R2cFileHeader {
  EF_Module::R2CParam param;
  std::map<std::string, EF_Module::HeaderLine> taken;  // by lower-cased keyword
};

// Walks the header of the r2c file `file` as Walk does. Throws GridError as Walk does, and
// "<path>: not an r2c file (:FileType "<type>")" for a :FileType other than r2c.
R2cFileHeader ReadR2cHeader(HeaderFile& file, std::ostream& notes);

// `text` lower-cased, for the header's names that count in any case.
std::string Lower(std::string_view text);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_HEADER_WALK_H_
