// A whole tb0 file read through the EnSim header library the way its callers read one:
// header lines split, lower-cased and offered to the header, column and start parsers up
// to ":endHeader", then the data part read into a series. For the tests that check what
// the library returns for a file.
#ifndef TARNVALE_TESTS_TB0_TEST_READER_H_
#define TARNVALE_TESTS_TB0_TEST_READER_H_

#include <cstdint>
#include <istream>
#include <string>

#include "EF_Module.h"

namespace ef_test {

struct Tb0Contents {
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  EF_Module::TB0Series series;
};

// Reads `file` from its first line. Throws EF_Module::InputError as the library does.
inline Tb0Contents ReadTb0Contents(std::istream& file) {
  Tb0Contents read;
  EF_Module::InitTB0Param(read.header);
  EF_Module::InitTB0ColumnMetaData(read.columns);
  EF_Module::InitTB0Series(read.series);
  bool in_columns = false;
  std::int64_t number = 0;
  for (std::string line, keyword, rest; std::getline(file, line);) {
    ++number;
    keyword.clear();
    rest.clear();
    if (EF_ParseUtilities::SplitLine(line, keyword, rest) == 0 || keyword[0] != ':') continue;
    EF_ParseUtilities::ToLowerCase(keyword);
    const int keyLen = static_cast<int>(keyword.size());
    if (keyword == ":endheader") break;
    if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
      in_columns = keyword == ":columnmetadata";
    } else if (in_columns) {
      EF_Module::ParseTB0ColumnMetaData(read.columns, keyword, keyLen, rest);
    } else if (EF_Module::ParseTB0Param(read.header, keyword, keyLen, rest) == 0) {
      EF_Module::ParseTB0SeriesStart(read.series, keyword, keyLen, rest);
    }
  }
  EF_Module::ReadTB0Data(read.series, read.columns.colCount, read.header.deltaT, file, number + 1);
  return read;
}

}  // namespace ef_test

#endif  // TARNVALE_TESTS_TB0_TEST_READER_H_
