/*
 * Reads a tb0 file from one stream in two stages, the header walk first because the data stage
 * takes colCount, deltaT and its first line number from the records the walk filled.
 */
#include "EF_Module/tb0_file.h"

#include <cstdint>

#include "EF_Module/header_walk.h"
#include "EF_Module/tb0_column_metadata.h"
#include "EF_Module/tb0_header.h"

namespace EF_Module {

void ReadTB0Header(std::istream& file, TB0File& read, HeaderReader::OtherLine other) {
  // Clears what an earlier read left in the notes and the list of taken lines.
  read = TB0File();
  InitTB0Param(read.header);
  InitTB0ColumnMetaData(read.columns);
  InitTB0Series(read.series);
  // Kept outside the callback so that the state lasts from one line to the next.
  bool in_columns = false;
  internal::WalkHeader(file, other, {read.taken, read.notes, read.headerEnd, read.headerLines},
                       [&](const HeaderLine& line, std::string& value) {
                         const std::string& keyword = line.keyword;
                         const int keyLen = static_cast<int>(keyword.size());
                         if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
                           in_columns = keyword == ":columnmetadata";
                           return internal::kNotOffered;
                         }
                         if (in_columns)
                           return ParseTB0ColumnMetaData(read.columns, keyword, keyLen, value);
                         const int result = ParseTB0Param(read.header, keyword, keyLen, value);
                         if (result != 0) return result;
                         return ParseTB0SeriesStart(read.series, keyword, keyLen, value);
                       });
}

TB0File ReadTB0File(std::istream& file, HeaderReader::OtherLine other) {
  TB0File read;
  ReadTB0Header(file, read, other);
  ReadTB0Data(read.series, read.columns.colCount, read.header.deltaT, file,
              std::int64_t{read.headerLines} + 1);
  return read;
}

}  // namespace EF_Module
