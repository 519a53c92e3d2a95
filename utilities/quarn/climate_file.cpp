#include "climate_file.h"

#include <algorithm>
#include <string_view>

#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;
using text_format::FreeFormatReader;

constexpr std::size_t kLineLimit = 512;

// The header lines the scan uses: a key word at column 2 and the column where the value
// text starts (the value runs to the character before the line's closing quote).
struct HeaderKey {
  std::string_view word;
  std::size_t value_column;  // 1-based
};
constexpr HeaderKey kName{"Stat", 17};
constexpr HeaderKey kLatitude{"Latitude", 13};
constexpr HeaderKey kLongitude{"Longitude", 14};
constexpr HeaderKey kElevation{"Elevation", 14};
constexpr std::string_view kColumnTitles = "Date/Time";

bool HasKey(std::string_view line, std::string_view word) {
  return line.size() > word.size() && line.substr(1, word.size()) == word;
}

std::string_view ValueText(std::string_view line, const HeaderKey& key) {
  const std::size_t begin = key.value_column - 1;
  return line.size() > begin + 1 ? line.substr(begin, line.size() - 1 - begin)
                                 : std::string_view();
}

// Writes one line to the problems log: where, and what was wrong with which text.
void ReportProblem(ProblemLog& problems, std::string_view file_name, int line_number,
                   std::string_view what) {
  std::string text(file_name);
  text += " line ";
  text += std::to_string(line_number);
  text += ": ";
  text += what;
  problems.Report(ProblemLog::Kind::kHeaderValue, text);
}

// Appends `text` in double quotes, cut to its first 40 characters.
void AppendQuoted(std::string& out, std::string_view text) {
  constexpr std::size_t kShown = 40;
  out += '"';
  out += text.substr(0, kShown);
  if (text.size() > kShown) out += "...";
  out += '"';
}

// Where a header value comes from, for the problems log.
struct ValueSource {
  ProblemLog& problems;
  std::string_view file_name;
  int line_number;
};

// Reads the value text of a Latitude, Longitude or Elevation line into `target`; a text
// that is empty or not a number leaves `target` as it was.
void ReadCoordinate(std::string_view value_text, std::string_view word,
                    std::optional<float>& target, const ValueSource& source) {
  float value = 0.0f;
  FreeFormatReader reader(value_text);
  if (reader.ReadReal(value) == FreeFormatReader::Status::kStored) {
    target = value;
    return;
  }
  std::string what;
  AppendQuoted(what, word);
  what += " value ";
  if (const std::string_view shown = text_format::Trim(value_text); shown.empty()) {
    what += "is empty";
  } else {
    AppendQuoted(what, shown);
    what += " is not a number";
  }
  ReportProblem(source.problems, source.file_name, source.line_number, what);
}

// The station name: blanks within it become "_", and the name ends at the first comma or
// slash. A name that reads as empty gives kNoName.
area_tarnvale::Name ReadStationName(std::string_view value_text, const ValueSource& source) {
  area_tarnvale::Name name = value_text;
  const std::size_t length = name.trimmed().size();
  for (std::size_t i = 0; i < length; ++i) {
    if (name[i] == ' ') name[i] = '_';
  }
  std::string_view read_back;
  FreeFormatReader reader(name.trimmed());
  if (reader.ReadText(read_back) == FreeFormatReader::Status::kStored && !read_back.empty()) {
    return read_back;
  }
  std::string what = "station name ";
  AppendQuoted(what, text_format::Trim(value_text));
  what += " reads as empty";
  ReportProblem(source.problems, source.file_name, source.line_number, what);
  return area_tarnvale::kNoName;
}

}  // namespace

std::string ClimateFileName(std::int32_t number, std::int32_t year) {
  const int width = number < 1000 ? 3 : number < 10000 ? 4 : 5;
  std::string name = "sta_";
  text_format::AppendInteger(name, number, width);
  name += '_';
  text_format::AppendInteger(name, year, 4);
  name += ".csv";
  return name;
}

void NameClimateFiles(StationTable& table, std::int32_t year, RunContext& run) {
  run.console.Line(FreeFormatLine() << "File names:");
  for (int i = 0; i < table.count(); ++i) {
    const std::string name = ClimateFileName(table.stanum[i], year);
    run.logs.info.WriteLine(name);
    table.fln[i] = name;
    const FreeFormatLine line = FreeFormatLine() << i + 1 << table.fln[i].trimmed();
    run.logs.Info(line);
    run.console.Line(line);
  }
}

ClimateHeader ScanClimateHeader(InputFile& file, std::string_view file_name,
                                ProblemLog& problems) {
  ClimateHeader header;
  std::string_view raw;
  int line_number = 0;
  bool has_latitude = false;
  bool has_longitude = false;
  while (file.NextLine(raw)) {
    ++line_number;
    const ValueSource source{problems, file_name, line_number};
    const std::string_view line = text_format::TrimRight(raw.substr(0, kLineLimit));
    if (!line.empty() && line.front() == '"' && HasKey(line, kName.word)) {
      header.name = ReadStationName(ValueText(line, kName), source);
    } else if (HasKey(line, kLatitude.word)) {
      has_latitude = true;
      ReadCoordinate(ValueText(line, kLatitude), kLatitude.word, header.latitude, source);
    } else if (HasKey(line, kLongitude.word)) {
      has_longitude = true;
      ReadCoordinate(ValueText(line, kLongitude), kLongitude.word, header.longitude, source);
    } else if (HasKey(line, kElevation.word)) {
      ReadCoordinate(ValueText(line, kElevation), kElevation.word, header.elevation, source);
    } else if (HasKey(line, kColumnTitles)) {
      header.end = has_latitude && has_longitude ? ClimateHeader::End::kRecordsFollow
                                                 : ClimateHeader::End::kNoPosition;
      return header;
    }
  }
  header.end = ClimateHeader::End::kNoColumnTitles;
  return header;
}

}  // namespace quarn
