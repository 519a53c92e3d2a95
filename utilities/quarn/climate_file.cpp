#include "climate_file.h"

#include <algorithm>
#include <string_view>

#include "daily_records.h"
#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;
using text_format::FreeFormatReader;

constexpr std::size_t kLineLimit = 512;
constexpr std::string_view kNoName = "  no_data";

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
void ReportProblem(RunLogs& logs, const StationTable& table, int station, int line_number,
                   std::string_view what) {
  std::string text(table.fln[station].trimmed());
  text += " line ";
  text += std::to_string(line_number);
  text += ": ";
  text += what;
  logs.problems.WriteLine(text);
}

// Appends `text` in double quotes, cut to its first 40 characters.
void AppendQuoted(std::string& out, std::string_view text) {
  constexpr std::size_t kShown = 40;
  out += '"';
  out += text.substr(0, kShown);
  if (text.size() > kShown) out += "...";
  out += '"';
}

// Reads the value text of a Latitude, Longitude or Elevation line into `target`.
void ReadCoordinate(std::string_view value_text, std::string_view word, float& target,
                    RunLogs& logs, const StationTable& table, int station, int line_number) {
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
  ReportProblem(logs, table, station, line_number, what);
}

// Stores the station name: blanks within it become "_", and the name ends at the first
// comma or slash.
void ReadStationName(std::string_view value_text, RunLogs& logs, StationTable& table,
                     int station, int line_number) {
  area_tarnvale::Name name = value_text;
  const std::size_t length = name.trimmed().size();
  for (std::size_t i = 0; i < length; ++i) {
    if (name[i] == ' ') name[i] = '_';
  }
  std::string_view read_back;
  FreeFormatReader reader(name.trimmed());
  if (reader.ReadText(read_back) == FreeFormatReader::Status::kStored && !read_back.empty()) {
    table.gname[station] = read_back;
    return;
  }
  table.gname[station] = kNoName;
  std::string what = "station name ";
  AppendQuoted(what, text_format::Trim(value_text));
  what += " reads as empty";
  ReportProblem(logs, table, station, line_number, what);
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

void NameClimateFiles(StationTable& table, const YearState& year, Console& console,
                      RunLogs& logs) {
  console.Line(FreeFormatLine() << "File names:");
  for (int i = 0; i < table.count(); ++i) {
    const std::string name = ClimateFileName(table.stanum[i], year.year);
    logs.info.WriteLine(name);
    table.fln[i] = name;
    const FreeFormatLine line = FreeFormatLine() << i + 1 << table.fln[i].trimmed();
    logs.Info(line);
    console.Line(line);
  }
}

HeaderEnd ScanClimateHeader(InputFile& file, int station, StationTable& table, RunLogs& logs) {
  std::string_view raw;
  int line_number = 0;
  bool has_latitude = false;
  bool has_longitude = false;
  while (file.NextLine(raw)) {
    ++line_number;
    const std::string_view line = text_format::TrimRight(raw.substr(0, kLineLimit));
    if (!line.empty() && line.front() == '"' && HasKey(line, kName.word)) {
      ReadStationName(ValueText(line, kName), logs, table, station, line_number);
    } else if (HasKey(line, kLatitude.word)) {
      has_latitude = true;
      ReadCoordinate(ValueText(line, kLatitude), kLatitude.word, table.ysta[station], logs,
                     table, station, line_number);
    } else if (HasKey(line, kLongitude.word)) {
      has_longitude = true;
      ReadCoordinate(ValueText(line, kLongitude), kLongitude.word, table.xsta[station], logs,
                     table, station, line_number);
    } else if (HasKey(line, kElevation.word)) {
      ReadCoordinate(ValueText(line, kElevation), kElevation.word, table.elv[station], logs,
                     table, station, line_number);
    } else if (HasKey(line, kColumnTitles)) {
      return has_latitude && has_longitude ? HeaderEnd::kRecordsFollow : HeaderEnd::kNoPosition;
    }
  }
  return HeaderEnd::kNoColumnTitles;
}

int ReadStationYear(int station, StationTable& table, YearState& year, Console& console,
                     RunLogs& logs) {
  const std::string name(table.fln[station].trimmed());
  logs.info.WriteLine("");
  const bool exists = FileExists(name);
  table.sta_exists[station] = exists;
  if (exists) {
    logs.Info(FreeFormatLine() << "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    logs.Info(FreeFormatLine() << "Processing file:" << name);
    logs.info.WriteLine("");
  } else {
    console.Line(FreeFormatLine() << std::string_view(name).substr(0, 20) << "not found");
  }
  logs.Info(FreeFormatLine() << exists << ">" << name);
  if (!exists) return 0;

  InputFile file;
  if (file.Open(name) != 0) {
    console.Line(FreeFormatLine() << "problems opening file:" << name);
    throw Stop("Program aborted in Quarn @ 263");
  }
  console.Line(FreeFormatLine() << "Processing " << name);
  // A file without column titles has no records; one whose header does not give the
  // station's position is not a station file of the layout read here: its records would
  // be placed nowhere. Both are handled as a station without data this year.
  const HeaderEnd end = ScanClimateHeader(file, station, table, logs);
  if (end != HeaderEnd::kRecordsFollow) {
    logs.Info(FreeFormatLine() << "No data found in file" << std::string_view(name).substr(0, 25));
    logs.problems.WriteLine(
        name + (end == HeaderEnd::kNoColumnTitles
                    ? ": no \"Date/Time\" line, so no daily records were read"
                    : ": the header has no \"Latitude\" or no \"Longitude\" line, so its daily "
                      "records were not read"));
    table.ysta[station] = -89.0f;
    table.sta_exists[station] = false;
    return 0;
  }
  logs.Info(FreeFormatLine() << "n=" << station + 1 << " Finished reading header");
  return ReadDailyRecords(file, station, table, year, logs);
}

}  // namespace quarn
