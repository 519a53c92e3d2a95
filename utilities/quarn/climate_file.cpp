/*
 * Lists the climate file names of a year and reads the header of a single climate file. The first
 * line decides the layout: today's is handed to its own scanner, the classic one is scanned here.
 * A classic line is tried by fixed columns and, failing that, by comma-separated fields if it has
 * no opening quote; both give the same key and value form, from which the header is filled. The
 * scan consumes the title line, so the caller's TextLines then stands at the first daily record.
 */
#include "climate_file.h"

#include <string_view>
#include <vector>

#include "climate_file_name.h"
#include "csv_fields.h"
#include "header_values.h"
#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"
#include "todays_layout.h"

namespace quarn {
namespace {

using text_format::FreeFormatLine;

constexpr std::size_t kLineLimit = 512;

// The header lines the scan uses: a key word at column 2 of a quoted line and the column
// where the value text starts (the value runs to the character before the line's closing
// quote); unquoted, the key word is the whole first field and the value the second.
struct HeaderKey {
  std::string_view word;
  // In `"Latitude","45.32"` the key fills columns 2 to 9, then come quote, comma and quote, so the
  // value starts at column 13.
  std::size_t value_column;  // 1-based
  std::string_view unquoted_word;
};
constexpr HeaderKey kNameLine{"Stat", 17, "Station Name"};
constexpr HeaderKey kLatitudeLine{"Latitude", 13, "Latitude"};
constexpr HeaderKey kLongitudeLine{"Longitude", 14, "Longitude"};
constexpr HeaderKey kElevationLine{"Elevation", 14, "Elevation"};
constexpr HeaderKey kClimateIdLine{"Climate Identifier", 23, "Climate Identifier"};
constexpr std::string_view kTitlesWord = "Date/Time";

// Compares from column 2 and accepts any text after the word. The line must be longer than the
// word, which also rules out an empty line before substr.
bool HasKey(std::string_view line, std::string_view word) {
  return line.size() > word.size() && line.substr(1, word.size()) == word;
}

std::string_view ValueText(std::string_view line, const HeaderKey& key) {
  const std::size_t begin = key.value_column - 1;
  // `"Latitude","45.32"` has 18 characters and begin is 12, so 5 are taken. `"Latitude",""` has 13
  // and gives an empty value.
  return line.size() > begin + 1 ? line.substr(begin, line.size() - 1 - begin) : std::string_view();
}

// A header line of the classic layout: its key and value.
struct HeaderLine {
  enum class Key { kNone, kName, kLatitude, kLongitude, kElevation, kClimateId, kColumnTitles };
  Key key = Key::kNone;
  std::string value;
};

// A line by the classic rules, which look at fixed columns of a quoted pair.
HeaderLine QuotedLine(std::string_view line) {
  using Key = HeaderLine::Key;
  // Only the station name also asks for the opening quote; the keys below are matched from column
  // 2 whatever column 1 holds.
  if (!line.empty() && line.front() == '"' && HasKey(line, kNameLine.word)) {
    return {Key::kName, std::string(ValueText(line, kNameLine))};
  }
  for (const auto& [key, word] :
       {std::pair{Key::kLatitude, kLatitudeLine}, std::pair{Key::kLongitude, kLongitudeLine},
        std::pair{Key::kElevation, kElevationLine}, std::pair{Key::kClimateId, kClimateIdLine}}) {
    if (HasKey(line, word.word)) return {key, std::string(ValueText(line, word))};
  }
  if (HasKey(line, kTitlesWord)) return {Key::kColumnTitles, {}};
  return {};
}

// A line that a spreadsheet wrote without quotes: Key,value.
HeaderLine UnquotedLine(std::string_view line, std::vector<std::string_view>& fields) {
  using Key = HeaderLine::Key;
  // Relies on the split giving at least one field; the scan passes only lines that are not empty.
  csv::SplitRawFields(line, fields);
  const std::string key = csv::FieldValue(fields[0]);
  std::string value = fields.size() > 1 ? csv::FieldValue(fields[1]) : std::string();
  if (key == kTitlesWord) return {Key::kColumnTitles, {}};
  for (const auto& [code, word] :
       {std::pair{Key::kName, kNameLine}, std::pair{Key::kLatitude, kLatitudeLine},
        std::pair{Key::kLongitude, kLongitudeLine}, std::pair{Key::kElevation, kElevationLine},
        std::pair{Key::kClimateId, kClimateIdLine}}) {
    if (key == word.unquoted_word) return {code, std::move(value)};
  }
  return {};
}

}  // namespace

// Each name goes to the info log twice, first bare and then numbered from 1; the console gets only
// the numbered form.
void ListClimateFileNames(std::span<const std::int32_t> station_numbers, std::int32_t year,
                          RunContext& run) {
  run.console.Line(FreeFormatLine() << "File names:");
  for (std::size_t i = 0; i < station_numbers.size(); ++i) {
    const std::string name = area_tarnvale::ClimateFileName(station_numbers[i], year);
    run.logs.info.WriteLine(name);
    const FreeFormatLine line = FreeFormatLine() << static_cast<int>(i) + 1 << name;
    run.logs.Info(line);
    run.console.Line(line);
  }
}

ClimateHeader ReadClimateHeader(text_format::TextLines& lines, std::string_view file_name,
                                ProblemLog& problems) {
  // The line is only peeked at, so the chosen scanner still reads it itself.
  if (IsTodaysLayout(lines.PeekLine())) return ScanTodaysHeader(lines, file_name, problems);
  return ScanClassicHeader(lines, file_name, problems);
}

// Stops at the title line with records_follow set. At the end of the text without one the flag
// stays false, which ReadClimateText turns into a refusal.
ClimateHeader ScanClassicHeader(text_format::TextLines& lines, std::string_view file_name,
                                ProblemLog& problems) {
  using Key = HeaderLine::Key;
  ClimateHeader header;
  std::vector<std::string_view> fields;
  std::string_view raw;
  while (lines.NextLine(raw)) {
    // Built anew for each line, so that a reported value carries its own line number.
    const ValueSource source{problems, file_name, lines.line_number()};
    // Trailing blanks must go, because ValueText takes the last character for the closing quote.
    const std::string_view line = text_format::TrimRight(raw.substr(0, kLineLimit));
    HeaderLine taken = QuotedLine(line);
    // `Latitude,45.32` has "atitude" from column 2, so the column rules pass it over and its
    // fields are tried. A quoted line without a known key is skipped.
    if (taken.key == Key::kNone && !line.empty() && line.front() != '"') {
      taken = UnquotedLine(line, fields);
    }
    switch (taken.key) {
      case Key::kNone:
        break;
      case Key::kName:
        header.name = ReadStationName(taken.value, source);
        break;
      case Key::kLatitude:
        // Set whether or not the value can be read: RefusalOf accepts the line's presence, so an
        // unusable latitude alone does not refuse the file.
        header.latitude_line = true;
        ReadCoordinate(taken.value, kLatitudeLine.word, header.latitude, source);
        break;
      case Key::kLongitude:
        header.longitude_line = true;
        ReadCoordinate(taken.value, kLongitudeLine.word, header.longitude, source);
        break;
      case Key::kElevation:
        ReadCoordinate(taken.value, kElevationLine.word, header.elevation, source);
        break;
      case Key::kClimateId:
        header.climate_id = ClimateId(taken.value);
        break;
      case Key::kColumnTitles:
        header.records_follow = true;
        return header;
    }
  }
  return header;
}

}  // namespace quarn
