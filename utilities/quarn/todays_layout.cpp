/*
 * Lets a file in today's layout be read like a classic one: it is known by its first title, its
 * header is made from the first record, and each record is cut down to its classic fields.
 */
#include "todays_layout.h"

#include <string>
#include <vector>

#include "csv_fields.h"
#include "header_values.h"

namespace quarn {
namespace {

constexpr std::string_view kFirstTitle = "Longitude (x)";
constexpr std::size_t kStationFields = 4;  // longitude, latitude, name, Climate ID

}  // namespace

bool IsTodaysLayout(std::string_view first_line) {
  if (first_line.starts_with('"')) first_line.remove_prefix(1);
  return first_line.starts_with(kFirstTitle);
}

ClimateHeader ScanTodaysHeader(text_format::TextLines& lines, std::string_view file_name,
                               ProblemLog& problems) {
  ClimateHeader header;
  header.layout = RecordLayout::kToday;
  std::string_view line;
  if (!lines.NextLine(line)) return header;  // the titles
  // Set before a record is looked for, so it holds for a file with nothing but titles too.
  header.records_follow = true;
  // The station is read from the first record, which stays unread for the records.
  const text_format::TextLines::Position records = lines.position();
  while (lines.NextLine(line) && text_format::IsBlankLine(line)) {
  }
  // An unchanged position means that no line followed the titles. The header then goes back
  // without station values.
  if (lines.position() == records || text_format::IsBlankLine(line)) return header;
  std::vector<std::string_view> fields;
  const std::size_t count = csv::SplitRawFields(line, fields);
  const ValueSource source{problems, file_name, lines.line_number()};
  header.longitude_line = true;
  ReadCoordinate(csv::FieldValue(fields[0]), kFirstTitle, header.longitude, source);
  // A short record gives just the fields it has; the rest of the header keeps its defaults.
  if (count > 1) {
    header.latitude_line = true;
    ReadCoordinate(csv::FieldValue(fields[1]), "Latitude (y)", header.latitude, source);
  }
  if (count > 2) header.name = ReadStationName(csv::FieldValue(fields[2]), source);
  if (count > 3) header.climate_id = ClimateId(csv::FieldValue(fields[3]));
  // Going back restores the line number as well, so the first record is read again under its own
  // number.
  lines.Seek(records);
  return header;
}

std::string_view ClassicPart(std::string_view line) {
  return csv::FieldsFrom(line, kStationFields);
}

}  // namespace quarn
