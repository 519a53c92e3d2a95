/*
 * Checks and converts the values a climate file gives for its station. StationName and ClimateId
 * just return nullopt for a text they cannot use, so a caller can try one without a log entry.
 * ReadStationName and ReadCoordinate add the report, which AppendQuoted helps to word and
 * ReportProblem sends with the file and line.
 */
#include "header_values.h"

#include <string>

#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"

namespace quarn {
namespace {

using text_format::FreeFormatReader;

// Writes one line to the problems log: where, and what was wrong with which text.
void ReportProblem(const ValueSource& source, std::string_view what) {
  std::string text(source.file_name);
  text += " line ";
  text += std::to_string(source.line_number);
  text += ": ";
  text += what;
  source.problems.Report(ProblemLog::Kind::kHeaderValue, text);
}

// Appends `text` in double quotes, cut to its first 40 characters.
void AppendQuoted(std::string& out, std::string_view text) {
  // A text of 41 characters shows its first 40 and then three dots.
  constexpr std::size_t kShown = 40;
  out += '"';
  out += text.substr(0, kShown);
  if (text.size() > kShown) out += "...";
  out += '"';
}

}  // namespace

std::optional<area_tarnvale::Name> StationName(std::string_view value_text) {
  area_tarnvale::Name name = value_text;
  const std::size_t length = name.trimmed().size();
  for (std::size_t i = 0; i < length; ++i) {
    // RED DEER, WEST becomes RED_DEER,_WEST here; reading it back stops at the comma and gives
    // RED_DEER.
    if (name[i] == ' ') name[i] = '_';
  }
  std::string_view read_back;
  FreeFormatReader reader(name.trimmed());
  if (reader.ReadText(read_back) == FreeFormatReader::Status::kStored && !read_back.empty()) {
    return area_tarnvale::Name(read_back);
  }
  return std::nullopt;
}

area_tarnvale::Name ReadStationName(std::string_view value_text, const ValueSource& source) {
  if (std::optional<area_tarnvale::Name> name = StationName(value_text)) return *name;
  std::string what = "station name ";
  AppendQuoted(what, text_format::Trim(value_text));
  what += " reads as empty";
  ReportProblem(source, what);
  return area_tarnvale::kNoName;
}

std::optional<std::string> ClimateId(std::string_view value_text) {
  const std::string_view id = text_format::Trim(value_text);
  if (id.empty()) return std::nullopt;
  return std::string(id);
}

void ReadCoordinate(std::string_view value_text, std::string_view word,
                    std::optional<float>& target, const ValueSource& source) {
  // Reading into a local keeps a failed read from touching target, which may already hold a value.
  float value = 0.0f;
  FreeFormatReader reader(value_text);
  if (reader.ReadReal(value) == FreeFormatReader::Status::kStored) {
    target = value;
    return;
  }
  std::string what;
  AppendQuoted(what, word);
  what += " value ";
  // The log tells an empty value from a wrong one: abc on the Latitude line gives "Latitude" value
  // "abc" is not a number.
  if (const std::string_view shown = text_format::Trim(value_text); shown.empty()) {
    what += "is empty";
  } else {
    AppendQuoted(what, shown);
    what += " is not a number";
  }
  ReportProblem(source, what);
}

}  // namespace quarn
