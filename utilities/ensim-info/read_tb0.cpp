#include <cstdint>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {

void ReadTb0(std::istream& file, HeaderNotes& notes, FileReport& report) {
  Tb0Contents& contents = report.contents.emplace<Tb0Contents>();
  EF_Module::InitTB0Param(contents.header);
  EF_Module::InitTB0ColumnMetaData(contents.columns);

  EF_Module::HeaderReader reader(file, EF_Module::HeaderReader::OtherLine::kTake);
  EF_Module::HeaderLine line;
  bool in_column_block = false;
  while (reader.Next(line)) {
    if (line.keyword == ":columnmetadata") {
      in_column_block = true;
    } else if (line.keyword == ":endcolumnmetadata") {
      in_column_block = false;
    } else if (in_column_block) {
      notes.Offer(line, EF_Module::ParseTB0ColumnMetaData, contents.columns);
    } else if (notes.Offer(line, EF_Module::ParseTB0Param, contents.header) == 1 &&
               line.keyword == ":filetype") {
      report.file_format_known = true;
    }
  }
  notes.EndTb0OrR2cHeader(reader);

  // The data part follows where the header ended. A bad data line is thrown with its
  // number in the file.
  if (contents.columns.colCount > 0) {
    EF_Module::TB0Series series;
    EF_Module::InitTB0Series(series);
    EF_Module::ReadTB0Data(series, contents.columns.colCount, contents.header.deltaT, file,
                           std::int64_t{reader.LinesRead()} + 1);
    for (const std::vector<float>& column : series.values) {
      contents.values.push_back(SummariseColumn(column));
    }
    contents.data_read = true;
  }
  report.data_lines = CountDataLines(file);
}

}  // namespace ensim_info
