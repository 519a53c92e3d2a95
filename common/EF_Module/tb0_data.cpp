/*
 * Builds a time series in memory from the text of a tb0 file: the start date and time from header
 * lines, then a table of values held column by column, with a time for each data line.
 * InitTB0Series comes first, ParseTB0SeriesStart then takes header lines one at a time, and
 * ReadTB0Data reads the rest of the stream once the column count and time step are known. The
 * TB0Series carries the start between these calls. Malformed data lines end in an InputError that
 * names the line.
 */
#include "EF_Module/tb0_data.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "EF_Module/frame.h"
#include "EF_Module/input_error.h"
#include "EF_Module/keyword_table.h"
#include "EF_ParseUtilities.h"
#include "missing_values.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"
#include "text_format/text_lines.h"
#include "text_format/utf8.h"

namespace EF_Module {
namespace {

using Status = text_format::FreeFormatReader::Status;

// Reads the date word of a ":startdate" line, year/month/day, into `date`. Returns false,
// with `date` unchanged, when the word does not have three parts.
bool ReadStartDate(std::string_view word, TimeStamp& date) {
  std::string text(word);
  // Dashes stand for slashes after the first character (a year may carry a sign).
  std::replace(text.begin() + (text.empty() ? 0 : 1), text.end(), '-', '/');
  // The parts are views into `text`, so that copy has to outlive them.
  std::array<std::string_view, 3> parts;
  std::string_view rest = text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t slash = rest.find('/');
    // The first two parts must be followed by a slash and the third must not: "2016/06" fails at
    // the second part, "2016/06/05/1" at the third.
    if ((slash == std::string_view::npos) != (i == parts.size() - 1)) return false;
    parts[i] = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  // Filled as a copy and assigned only after all three numbers are read, so an exception from
  // ReadValue leaves `date` as it was.
  TimeStamp read = date;
  internal::ReadValue(":startdate", parts[0], read.year);
  internal::ReadValue(":startdate", parts[1], read.month);
  internal::ReadValue(":startdate", parts[2], read.day);
  date = read;
  return true;
}

// Whether a data-part line carries values: not blank, not a comment.
bool IsDataLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] != '#';
}

[[noreturn]] void ThrowBadLine(std::int64_t number, const std::string& fault) {
  // A number that does not fit an int is passed as 0; the message still shows it in full.
  const int line =
      number > 0 && number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
  throw InputError("line " + std::to_string(number) + ": " + fault, line);
}

// Reads the values of one data line into `line_values`; throws for a line that does not
// hold exactly `columns` numbers.
void ReadDataLine(std::string_view line, std::int64_t number, std::size_t columns,
                  std::vector<float>& line_values) {
  line_values.clear();
  text_format::FreeFormatReader reader(line);
  for (;;) {
    float value = 0.0f;
    const Status status = reader.ReadReal(value);
    // A slash ends the values like the end of the line, so with two columns "1 2 / 3" is a full
    // line.
    if (status == Status::kEnd || status == Status::kSlash) break;
    if (status == Status::kBad || status == Status::kUnchanged) {
      const std::string position = "value " + std::to_string(line_values.size() + 1);
      ThrowBadLine(number, status == Status::kBad
                               ? position + " \"" + text_format::Excerpt(reader.value()) +
                                     "\" is not a number"
                               : position + " is empty");
    }
    line_values.push_back(value);
  }
  const std::size_t count = line_values.size();
  if (count != columns) {
    ThrowBadLine(number,
                 std::to_string(count) + (count == 1 ? " value" : " values") + " for " +
                     std::to_string(columns) + (columns == 1 ? " column" : " columns") + ": \"" +
                     text_format::Excerpt(text_format::TrimRight(text_format::TrimLeft(line))) +
                     "\"");
  }
}

// The times of `lines` data lines, `deltaT` hours apart from `start`; empty when a time
// would leave the 32-bit range of day numbers.
std::vector<TimeStamp> LineTimes(const TimeStamp& start, std::int32_t deltaT, std::size_t lines) {
  const std::int64_t first_day = EF_ParseUtilities::JDate(start.year, start.month, start.day);
  // Counts one step past the last line, and in 64 bits, since the product can exceed 32. It bounds
  // the times from above only for a positive `deltaT`, which ReadTB0Data checks.
  const std::int64_t last_hour =
      std::int64_t{start.hour} + std::int64_t{deltaT} * static_cast<std::int64_t>(lines);
  const std::int64_t first_hour = std::min<std::int64_t>(start.hour, 0);
  // Division truncates toward zero, so a day of margin is kept at both ends: for a start hour of
  // -5, -5 / 24 gives 0, yet the time falls on the day before.
  if (first_day + first_hour / 24 - 1 < std::numeric_limits<std::int32_t>::min() ||
      first_day + last_hour / 24 + 1 > std::numeric_limits<std::int32_t>::max()) {
    return {};
  }

  std::vector<TimeStamp> times;
  times.reserve(lines);
  for (std::size_t k = 0; k < lines; ++k) {
    const std::int64_t hours =
        std::int64_t{start.hour} + std::int64_t{deltaT} * static_cast<std::int64_t>(k);
    // A negative start hour counts back into the days before.
    const std::int64_t days = hours >= 0 ? hours / 24 : -((23 - hours) / 24);
    // The copy carries minute, second and fraction into every time; only date and hour are
    // recomputed.
    TimeStamp time = start;
    EF_ParseUtilities::GDate(static_cast<std::int32_t>(first_day + days), time.year, time.month,
                             time.day);
    // Always 0 to 23: 25 hours give day 1, hour 1; -5 hours give day -1, hour 19.
    time.hour = static_cast<std::int32_t>(hours - days * 24);
    times.push_back(time);
  }
  return times;
}

}  // namespace

// Needed before a series is reused: ReadTB0Data replaces values and times but keeps the start and
// `startDateRead`.
void InitTB0Series(TB0Series& series) {
  InitTimeStamp(series.start);
  series.startDateRead = false;
  series.values.clear();
  series.times.clear();
}

int ParseTB0SeriesStart(TB0Series& series, std::string_view keyword, int keyLen,
                        const std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  if (key != ":startdate" && key != ":starttime") return 0;
  std::string word;
  std::string rest;
  if (!internal::TakeValueWord(subString, word, rest)) return -1;
  if (key == ":startdate") {
    if (!ReadStartDate(text_format::TrimRight(word), series.start)) return -1;
    series.startDateRead = true;
    return 1;
  }
  // Parsed into a copy, from which only the clock fields are taken, so date and time lines may
  // come in either order. A word with a slash is refused.
  TimeStamp time = series.start;
  if (word.find('/') != std::string::npos || ParseTimeStamp(time, word) != 1) return -1;
  series.start.hour = time.hour;
  series.start.minute = time.minute;
  series.start.second = time.second;
  series.start.fraction = time.fraction;
  return 1;
}

void ReadTB0Data(TB0Series& series, std::int32_t colCount, std::int32_t deltaT, std::istream& file,
                 std::int64_t firstLineNumber) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  series.values.assign(static_cast<std::size_t>(std::max(colCount, std::int32_t{0})), {});
  series.times.clear();
  std::int64_t number = firstLineNumber;
  std::size_t lines = 0;
  std::vector<float> line_values;
  // The number advances in the loop header, so skipped blank and comment lines are counted too and
  // errors name the true line.
  for (std::string line;; ++number) {
    const text_format::LineRead read =
        text_format::ReadBoundedLine(file, line, text_format::kLongestDataLine);
    if (read == text_format::LineRead::kEnd) break;
    if (read == text_format::LineRead::kTooLong) {
      const std::string limit = std::to_string(text_format::kLongestDataLine);
      ThrowBadLine(number, "a data line of more than " + limit +
                               " characters: the data lines are read up to " + limit);
    }
    if (!IsDataLine(line)) continue;
    ReadDataLine(line, number, series.values.size(), line_values);
    // ReadDataLine has already checked the count, so all columns stay equally long, even when a
    // later line throws.
    for (std::size_t c = 0; c < line_values.size(); ++c) series.values[c].push_back(line_values[c]);
    // Only data lines count, so a comment between two of them leaves no gap in the times.
    ++lines;
  }
  // Without columns no line holds a value to place in time.
  if (series.startDateRead && deltaT > 0 && !series.values.empty()) {
    // Leaves either one time per data line or none at all, the latter when LineTimes finds the
    // range exceeded.
    series.times = LineTimes(series.start, deltaT, lines);
  }
}

// The comparison is exact, so a value merely close to a marker is not one, and NaN never matches.
// ReadTB0Data stores markers like other values.
bool IsMissingValueMarker(float value) {
  return std::find(missing_values::kMarkers.begin(), missing_values::kMarkers.end(), value) !=
         missing_values::kMarkers.end();
}

}  // namespace EF_Module
