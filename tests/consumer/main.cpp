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

// Reads the header and the data part of `file` into the records; throws InputError with
// the line at fault.
void ReadFile(std::istream& file, EF_Module::TB0Param& header,
              EF_Module::TB0ColumnMetaData& columns, EF_Module::TB0Series& series) {
  EF_Module::HeaderReader reader(file);
  EF_Module::HeaderLine line;
  bool in_columns = false;
  while (reader.Next(line)) {
    const int length = static_cast<int>(line.keyword.size());
    try {
      if (line.keyword == ":columnmetadata" || line.keyword == ":endcolumnmetadata") {
        in_columns = line.keyword == ":columnmetadata";
      } else if (in_columns) {
        EF_Module::ParseTB0ColumnMetaData(columns, line.keyword, length, line.value);
      } else if (EF_Module::ParseTB0Param(header, line.keyword, length, line.value) == 0) {
        EF_Module::ParseTB0SeriesStart(series, line.keyword, length, line.value);
      }
    } catch (const EF_Module::InputError& error) {
      throw EF_Module::InputError(error.what(), line.number);
    }
  }
  EF_Module::ReadTB0Data(series, columns.colCount, header.deltaT, file, reader.LinesRead() + 1);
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
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  EF_Module::TB0Series series;
  EF_Module::InitTB0Param(header);
  EF_Module::InitTB0ColumnMetaData(columns);
  EF_Module::InitTB0Series(series);
  try {
    ReadFile(file, header, columns, series);
  } catch (const EF_Module::InputError& error) {
    std::cerr << argv[1] << " line " << error.line() << ": " << error.what() << '\n';
    return 1;
  }

  // The same header claiming another file type: the library's message reaches the sink,
  // and the bad value's line comes with the error.
  std::istringstream other(":FileType r2c ASCII\n:DeltaT 1.5\n");
  EF_Module::TB0Param other_header;
  EF_Module::TB0ColumnMetaData other_columns;
  EF_Module::TB0Series other_series;
  EF_Module::InitTB0Param(other_header);
  EF_Module::InitTB0ColumnMetaData(other_columns);
  EF_Module::InitTB0Series(other_series);
  int bad_line = 0;
  try {
    ReadFile(other, other_header, other_columns, other_series);
  } catch (const EF_Module::InputError& error) {
    bad_line = error.line();
  }

  const std::size_t lines = series.values.empty() ? 0 : series.values[0].size();
  std::cout << "deltaT " << header.deltaT << ", projection " << header.coordSys.projection.trimmed()
            << ", " << columns.colCount << " columns, " << lines << " data lines from "
            << series.start.year << "-" << series.start.month << "-" << series.start.day << ", "
            << messages.size() << " library messages, bad value on line " << bad_line << '\n';
  const bool expected = header.deltaT == 24 && EF_Module::IsLatLong(header.coordSys.projection) &&
                        columns.colCount == 2 && lines == 3 && series.start.year == 2013 &&
                        messages.size() == 2 && messages[0].starts_with("ERROR in file") &&
                        bad_line == 2;
  return expected ? 0 : 1;
}
