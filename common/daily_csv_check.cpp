/*
 * Decides whether a downloaded body is the daily CSV of the station and year asked for, and
 * answers with the first fault found as text, or nullopt when there is none. DailyCsvFault rules
 * out empty, web page and cut-off bodies, then picks the layout by the first non-blank line.
 * Today's layout goes straight to RecordsFault; anything else goes through ClassicFault, which
 * reads the header up to the titles before handing the same reader to RecordsFault. That reader
 * carries the position in the text, so each stage goes on where the one before stopped.
 */
#include "daily_csv_check.h"

#include <vector>

#include "csv_fields.h"
#include "inventory_text.h"
#include "text_format/text_lines.h"
#include "text_format/utf8.h"

namespace archive_request {
namespace {

using station_inventory::EqualInAnyCase;
using station_inventory::TrimBlanks;

// In today's layout: the fields of a record that hold the Climate ID and the year.
constexpr std::size_t kTodaysClimateIdField = 3;
constexpr std::size_t kTodaysYearField = 5;
// In the classic layout: the field of a record that holds the year.
constexpr std::size_t kClassicYearField = 1;
// How much of a line a message quotes.
constexpr std::size_t kQuoted = 60;

std::string Quoted(std::string_view text) {
  return "\"" + text_format::Excerpt(text, kQuoted) + "\"";
}

bool StartsWithTitle(std::string_view line, std::string_view title) {
  if (line.starts_with('"')) line.remove_prefix(1);
  return line.starts_with(title);
}

// An index past the end gives empty text, so a header line of one field can be asked for its
// second. The result is a copy because the unquoted value it is trimmed from lives only within
// this statement.
std::string FieldText(const std::vector<std::string_view>& fields, std::size_t index) {
  if (index >= fields.size()) return {};
  return std::string(TrimBlanks(csv::FieldValue(fields[index])));
}

// What the records after the titles say against the station and year asked for.
struct RecordRule {
  std::size_t title_fields;
  std::optional<std::size_t> climate_id_field;  // today's layout only
  std::size_t year_field;
};

// Expects `lines` to stand just after the titles and stops at the first bad record.
std::optional<std::string> RecordsFault(text_format::TextLines& lines, const RecordRule& rule,
                                        std::string_view climate_id, std::int32_t year) {
  const std::string year_text = std::to_string(year);
  std::vector<std::string_view> fields;
  std::string_view line;
  int records = 0;
  while (lines.NextLine(line)) {
    if (text_format::IsBlankLine(line)) continue;
    const std::string at = " (line " + std::to_string(lines.line_number()) + ")";
    // Checked before any field is picked out; a quoted comma does not add to the count.
    if (csv::SplitRawFields(line, fields) != rule.title_fields) {
      return "cut short or damaged: a record of " + std::to_string(fields.size()) +
             " fields where the titles have " + std::to_string(rule.title_fields) + at;
    }
    if (rule.climate_id_field) {
      const std::string id = FieldText(fields, *rule.climate_id_field);
      if (!EqualInAnyCase(id, climate_id)) {
        return "the file of another station: Climate ID " + Quoted(id) + at;
      }
    }
    const std::string record_year = FieldText(fields, rule.year_field);
    // Compared as text: for 2016 only "2016" passes, blanks around it aside.
    if (record_year != year_text) return "the file of another year: " + Quoted(record_year) + at;
    ++records;
  }
  if (records == 0) return std::string("an empty table: titles without a daily record");
  return std::nullopt;
}

// A text whose first line `first` is not of today's layout, read as a classic file.
std::optional<std::string> ClassicFault(text_format::TextLines& lines, std::string_view first,
                                        std::string_view climate_id, std::int32_t year) {
  std::vector<std::string_view> fields;
  std::string_view line;
  std::optional<std::string> file_id;
  while (lines.NextLine(line)) {
    csv::SplitRawFields(line, fields);
    const std::string key = FieldText(fields, 0);
    // Remembered until the titles come; if the key is repeated, the last one counts.
    if (EqualInAnyCase(key, kClassicClimateIdKey)) file_id = FieldText(fields, 1);
    if (key != kClassicFirstTitle) continue;
    if (!file_id) return std::string("a classic header without a \"Climate Identifier\" line");
    if (!EqualInAnyCase(*file_id, climate_id)) {
      return "the file of another station: Climate Identifier " + Quoted(*file_id);
    }
    // Classic records are checked for the year only, since the header has already settled the
    // station.
    return RecordsFault(lines, {fields.size(), std::nullopt, kClassicYearField}, climate_id, year);
  }
  if (!file_id) return "not the archive's daily CSV: its first line is " + Quoted(first);
  return std::string("a classic header without the \"Date/Time\" titles");
}

}  // namespace

std::optional<std::string> DailyCsvFault(std::string_view body, std::string_view climate_id,
                                         std::int32_t year) {
  if (TrimBlanks(body).find_first_not_of("\r\n") == std::string_view::npos) {
    return std::string("an empty body");
  }
  text_format::TextLines lines(body);
  std::string_view first;
  while (lines.NextLine(first) && text_format::IsBlankLine(first)) {
  }
  const std::string_view start = TrimBlanks(first);
  if (start.starts_with('<')) return "a web page, not a CSV: " + Quoted(start);
  // A cut inside the last field leaves the field count right, so only the absent line end shows
  // it.
  if (!body.ends_with('\n')) return std::string("cut short: its last line has no line end");
  if (StartsWithTitle(first, kTodaysFirstTitle)) {
    std::vector<std::string_view> titles;
    csv::SplitRawFields(first, titles);
    return RecordsFault(lines, {titles.size(), kTodaysClimateIdField, kTodaysYearField}, climate_id,
                        year);
  }
  // Starts again from the top, because `lines` has already consumed the first line, which may
  // itself be a header entry ClassicFault needs.
  text_format::TextLines classic(body);
  return ClassicFault(classic, first, climate_id, year);
}

}  // namespace archive_request
