// A user's program of the installed EnSim header library: reads the header of the tb0
// file named on the command line the way the library's callers do and says what it
// found. Exits 0 only for the converter's precipitation layout of the test fixture.
#include <fstream>
#include <iostream>
#include <string>

#include "EF_Module.h"

int main(int argc, char** argv) {
  if (argc != 2 || !EF_Module::IsFileTypeTB0(argv[1])) {
    std::cerr << "usage: tarnvale_consumer FILE.tb0\n";
    return 2;
  }
  std::ifstream file(argv[1]);
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  EF_Module::InitTB0Param(header);
  EF_Module::InitTB0ColumnMetaData(columns);
  bool in_columns = false;
  try {
    for (std::string line, keyword, rest; std::getline(file, line);) {
      keyword.clear();
      rest.clear();
      if (EF_ParseUtilities::SplitLine(line, keyword, rest) == 0 || keyword[0] != ':') continue;
      EF_ParseUtilities::ToLowerCase(keyword);
      if (keyword == ":endheader") break;
      if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
        in_columns = keyword == ":columnmetadata";
      } else if (in_columns) {
        EF_Module::ParseTB0ColumnMetaData(columns, keyword, static_cast<int>(keyword.size()), rest);
      } else {
        EF_Module::ParseTB0Param(header, keyword, static_cast<int>(keyword.size()), rest);
      }
    }
  } catch (const EF_Module::InputError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  std::cout << "deltaT " << header.deltaT << ", projection " << header.coordSys.projection.trimmed()
            << ", " << columns.colCount << " columns\n";
  const bool expected = header.deltaT == 24 && EF_Module::IsLatLong(header.coordSys.projection) &&
                        columns.colCount == 2;
  return expected ? 0 : 1;
}
