#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {
namespace {

// Whether `text`, a header line, is a ":StartDate" or ":StartTime" line. The tb0 header
// parsers do not take them (the library places the series in time with them), so
// ensim-info lists them with the lines that no header parser took.
bool IsStartLine(const std::string& text) {
  std::string keyword;
  std::string rest;
  EF_ParseUtilities::SplitLine(text, keyword, rest);
  EF_ParseUtilities::ToLowerCase(keyword);
  return keyword == ":startdate" || keyword == ":starttime";
}

// What the header parsers alone made of the header: the start lines among the lines they
// did not take, whatever the start parser made of them.
EF_Module::HeaderNotes HeaderParsersNotes(const EF_Module::TB0File& read) {
  EF_Module::HeaderNotes notes = read.notes;
  notes.rejected.clear();
  for (const EF_Module::NumberedLine& line : read.notes.rejected) {
    (IsStartLine(line.text) ? notes.unrecognised : notes.rejected).push_back(line);
  }
  for (const EF_Module::HeaderLine& line : read.taken) {
    if (line.keyword == ":startdate" || line.keyword == ":starttime") {
      notes.unrecognised.push_back({line.number, line.text});
    }
  }
  std::stable_sort(notes.unrecognised.begin(), notes.unrecognised.end(),
                   [](const EF_Module::NumberedLine& a, const EF_Module::NumberedLine& b) {
                     return a.number < b.number;
                   });
  return notes;
}

}  // namespace

void ReadTb0(std::istream& file, HeaderNotes& notes, FileReport& report) {
  Tb0Contents& contents = report.contents.emplace<Tb0Contents>();
  EF_Module::TB0File read;
  // What the header gave is reported, up to a fatal error too.
  const auto keep = [&](int error_line) {
    contents.header = read.header;
    contents.columns = read.columns;
    notes.NoteHeader(HeaderParsersNotes(read), read.taken, error_line);
  };
  try {
    EF_Module::ReadTB0Header(file, read, EF_Module::HeaderReader::OtherLine::kTake);
  } catch (const EF_Module::InputError& error) {
    keep(error.line());
    throw;
  }
  keep(0);
  notes.EndTb0OrR2cHeader(read.headerEnd, read.headerLines);

  // The data part follows where the header ended. A bad data line is thrown with its
  // number in the file.
  if (contents.columns.colCount > 0) {
    EF_Module::ReadTB0Data(read.series, contents.columns.colCount, contents.header.deltaT, file,
                           std::int64_t{read.headerLines} + 1);
    for (const std::vector<float>& column : read.series.values) {
      contents.values.push_back(SummariseColumn(column));
    }
    contents.data_read = true;
  }
  report.data_lines = CountDataLines(file);
}

}  // namespace ensim_info
