// A user's program of the installed EnSim header library: walks the header of the tb0 file
// named on the command line with HeaderReader, offers each keyword line to the parser of
// its kind, reads the data part, and says what it found. The library's messages go to a
// sink of its own, and a fatal input error is reported with its line. Exits 0 only for
// the converter's precipitation layout of the test fixture.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "EF_Module.h"

namespace {

// What the program reads of a tb0 file.
struct Tb0File {
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  EF_Module::TB0Series series;
};

// Reads the header and the data part of `file` into initialised records; throws
// InputError with the line at fault.
Tb0File ReadFile(std::istream& file) {
  Tb0File read;
  EF_Module::InitTB0Param(read.header);
  EF_Module::InitTB0ColumnMetaData(read.columns);
  EF_Module::InitTB0Series(read.series);
  EF_Module::HeaderReader reader(file);
  EF_Module::HeaderLine line;
  bool in_columns = false;
  while (reader.Next(line)) {
    const int length = static_cast<int>(line.keyword.size());
    try {
      if (line.keyword == ":columnmetadata" || line.keyword == ":endcolumnmetadata") {
        in_columns = line.keyword == ":columnmetadata";
      } else if (in_columns) {
        EF_Module::ParseTB0ColumnMetaData(read.columns, line.keyword, length, line.value);
      } else if (EF_Module::ParseTB0Param(read.header, line.keyword, length, line.value) == 0) {
        EF_Module::ParseTB0SeriesStart(read.series, line.keyword, length, line.value);
      }
    } catch (const EF_Module::InputError& error) {
      throw EF_Module::InputError(error.what(), line.number);
    }
  }
  EF_Module::ReadTB0Data(read.series, read.columns.colCount, read.header.deltaT, file,
                         reader.LinesRead() + 1);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !EF_Module::IsFileTypeTB0(argv[1])) {
    std::cerr << "usage: tarnvale_consumer FILE.tb0\n";
    return 2;
  }
  std::vector<std::string> messages;
  EF_Module::SetMessageSink([&messages](std::string_view text) { messages.emplace_back(text); });

  std::ifstream file(argv[1]);
  Tb0File read;
  try {
    read = ReadFile(file);
  } catch (const EF_Module::InputError& error) {
    std::cerr << argv[1] << " line " << error.line() << ": " << error.what() << '\n';
    return 1;
  }

  // The same header claiming another file type: the library's message reaches the sink,
  // and the bad value's line comes with the error.
  std::istringstream other(":FileType r2c ASCII\n:DeltaT 1.5\n");
  int bad_line = 0;
  try {
    ReadFile(other);
  } catch (const EF_Module::InputError& error) {
    bad_line = error.line();
  }

  const std::size_t lines = read.series.values.empty() ? 0 : read.series.values[0].size();
  std::cout << "deltaT " << read.header.deltaT << ", projection "
            << read.header.coordSys.projection.trimmed() << ", " << read.columns.colCount
            << " columns, " << lines << " data lines from " << read.series.start.year << "-"
            << read.series.start.month << "-" << read.series.start.day << ", " << messages.size()
            << " library messages, bad value on line " << bad_line << '\n';
  const bool expected =
      read.header.deltaT == 24 && EF_Module::IsLatLong(read.header.coordSys.projection) &&
      read.columns.colCount == 2 && lines == 3 && read.series.start.year == 2013 &&
      messages.size() == 2 && messages[0].starts_with("ERROR in file") && bad_line == 2;
  return expected ? 0 : 1;
}
