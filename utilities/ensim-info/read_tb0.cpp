#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {
namespace {

// A report of ReadTB0Data as a problem of the file: "line 38: 3 values for 4 columns"
// gives line 38 and the text after the number.
Problem DataProblem(std::string_view report) {
  constexpr std::string_view kLine = "line ";
  if (report.substr(0, kLine.size()) == kLine) {
    int line = 0;
    const char* end = report.data() + report.size();
    const auto [after, error] = std::from_chars(report.data() + kLine.size(), end, line);
    const std::string_view rest(after, static_cast<std::size_t>(end - after));
    if (error == std::errc() && rest.substr(0, 2) == ": ") {
      return {line, std::string(rest.substr(2))};
    }
  }
  return {std::nullopt, std::string(report)};
}

}  // namespace

void ReadTb0(HeaderReader& reader, FileReport& report) {
  Tb0Contents& contents = report.contents.emplace<Tb0Contents>();
  EF_Module::InitTB0Param(contents.header);
  EF_Module::InitTB0ColumnMetaData(contents.columns);

  bool in_column_block = false;
  while (reader.NextHeaderLine()) {
    const std::string& keyword = reader.line().keyword;
    if (keyword == ":columnmetadata") {
      in_column_block = true;
    } else if (keyword == ":endcolumnmetadata") {
      in_column_block = false;
    } else if (in_column_block) {
      reader.Offer(EF_Module::ParseTB0ColumnMetaData, contents.columns);
    } else if (reader.Offer(EF_Module::ParseTB0Param, contents.header) == 1 &&
               keyword == ":filetype") {
      report.file_format_known = true;
    }
  }

  // The data part follows where the header ended, as GoToStartOfData leaves the file.
  // The library names the bad line of a data part in its report.
  if (contents.columns.colCount > 0) {
    EF_Module::TB0Series series;
    EF_Module::InitTB0Series(series);
    try {
      EF_Module::ReadTB0Data(series, contents.columns.colCount, contents.header.deltaT,
                             reader.file(), reader.line_number() + 1);
    } catch (const EF_Module::InputError& error) {
      report.errors.push_back(DataProblem(error.what()));
      return;
    }
    for (const std::vector<float>& column : series.values) {
      contents.values.push_back(SummariseColumn(column));
    }
    contents.data_read = true;
  }
  report.data_lines = reader.CountDataLines();
}

}  // namespace ensim_info
