/*
 * Turns the fixed-column station list into station numbers, after two early checks that stop the
 * run when the list is absent or names no station. The second check and the real reading each pass
 * the lines through a StationLineReader of their own, so both judge a line alike. The reader
 * remembers the previous key, so it must be given the lines in file order. ReadStationList turns
 * its verdicts into stations, problem reports or a Stop.
 */
#include "station_list.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "area_tarnvale.h"
#include "frozen_texts.h"
#include "input_file.h"
#include "station_list_layout.h"
#include "stop.h"
#include "text_format/fixed_text.h"
#include "text_format/text_lines.h"

namespace quarn {
namespace {

using station_list_layout::kLongestLine;
using station_list_layout::kNumberStart;
using station_list_layout::kShortestLine;
using station_list_layout::NumberEnd;
using text_format::FreeFormatLine;

constexpr std::size_t kLineLimit = 80;  // the characters of a line that are read

// The problems-log line of a line skipped for its length; `shown` is the part of `raw`
// that the reading looked at.
void ReportSkippedLine(int line_number, std::string_view raw, std::string_view shown,
                       ProblemLog& problems) {
  // The length is that of the whole line, while `shown` ends at column 80 at the latest: a line of
  // 120 characters is reported as 120, with its start quoted and followed by dots.
  const std::size_t length = text_format::TrimRight(raw).size();
  problems.Report(ProblemLog::Kind::kSkippedListLine,
                  std::string(kStationListName) + " line " + std::to_string(line_number) +
                      " is skipped: it has " + std::to_string(length) + " characters, not " +
                      std::to_string(kShortestLine) + " to " + std::to_string(kLongestLine) +
                      ": \"" + std::string(shown) + (length > shown.size() ? "...\"" : "\""));
}

// The stop of a run whose station list names no station; `detail` says what the list
// holds instead.
Stop NoStationLine(const std::string& detail) {
  return Stop("in Quarn: " + std::string(kStationListName) + " in " +
              std::filesystem::current_path().string() + " lists no station: " + detail);
}

}  // namespace

// Blanks are passed over wherever they stand, so "1 2" reads as 12 and " -7" as -7. `value` is
// written only on success; on false it keeps what it held.
bool ReadIntegerField(std::string_view field, std::int32_t& value) {
  std::int64_t magnitude = 0;
  bool negative = false;
  bool sign_allowed = true;
  bool digits = false;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && sign_allowed) {
      negative = c == '-';
      sign_allowed = false;
      continue;
    }
    if (c < '0' || c > '9') return false;
    sign_allowed = false;
    digits = true;
    // The limit is tested after every digit, so the 64-bit magnitude cannot overflow however long
    // the field is.
    magnitude = magnitude * 10 + (c - '0');
    // The sign came first, so the limit is known: -2147483648 is a 32-bit integer too.
    if (magnitude > (negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX)) return false;
  }
  if (!digits && !sign_allowed) return false;  // a sign alone
  // A field of blanks arrives here with magnitude 0 and gives 0. The minus is applied in 64 bits,
  // since 2147483648 fits 32 bits only once it is negated.
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// The returned text is a view into `line` and lives no longer than the caller's buffer. Text past
// column 80 is cut off before the length is measured, so 56 characters followed by blanks and a
// remark from column 90 still make a station line.
StationLineReader::Line StationLineReader::Take(std::string_view line) {
  Line result{Line::Kind::kBlank, text_format::TrimRight(line.substr(0, kLineLimit))};
  const std::size_t length = result.text.size();
  if (length == 0) return result;
  if (length < kShortestLine || length > kLongestLine) {
    result.kind = Line::Kind::kWrongLength;
    return result;
  }
  const std::string_view field = result.text.substr(kNumberStart, NumberEnd(length) - kNumberStart);
  // Keys are compared as text, with only trailing blanks removed: "123" and "123 " are one
  // station, but " 12" and "12 " are two, although both read as 12.
  const std::string_view key = text_format::TrimRight(field);
  const bool same = key == previous_key_;
  // The key is replaced even when its number then proves unreadable. It starts out empty, so a
  // blank number field on the first line counts as the same station; after a numbered line it is a
  // new key and reads as number 0.
  previous_key_.assign(key);
  if (same) {
    result.kind = Line::Kind::kSameStation;
    return result;
  }
  result.kind =
      ReadIntegerField(field, result.number) ? Line::Kind::kNewStation : Line::Kind::kUnreadable;
  return result;
}

void CheckStationListExists(Console& console) {
  if (FileExists(kStationListName)) return;
  console.Warning(FreeFormatLine() << "met_sta_list.txt not found");
  console.WarningEmpty();
  console.Warning(FreeFormatLine() << "wrong directory?");
  throw Stop(frozen::kStationListMissing, std::string(kStationListName) + " not found in " +
                                              std::filesystem::current_path().string());
}

void CheckStationListHasStations() {
  std::string text;
  // A fault passes silently here because ReadStationList reads the file again and stops with the
  // reason.
  if (ReadWholeFile(kStationListName, text)) return;
  text_format::TextLines list(text);
  StationLineReader reader;
  std::string_view raw;
  int lines = 0;
  std::string first;  // why the first line that is not blank is no station line
  while (list.NextLine(raw)) {
    ++lines;
    const StationLineReader::Line line = reader.Take(raw);
    using Kind = StationLineReader::Line::Kind;
    // One such line settles the check, so the rest of the list is not read here.
    if (line.kind == Kind::kNewStation || line.kind == Kind::kUnreadable) return;
    if (line.kind == Kind::kBlank || !first.empty()) continue;
    const std::size_t length = text_format::TrimRight(raw).size();
    const std::string quoted =
        "\"" + std::string(line.text) + (length > line.text.size() ? "...\"" : "\"");
    first = "line " + std::to_string(list.line_number()) +
            (line.kind == Kind::kWrongLength
                 ? " has " + std::to_string(length) + " characters: "
                 : " has no number in columns " + std::to_string(kNumberStart + 1) + " to " +
                       std::to_string(NumberEnd(length)) + ": ") +
            quoted;
  }
  // `first` is set by any line that is not blank, so when it is empty there were no lines or only
  // blank ones.
  if (first.empty()) throw NoStationLine(lines == 0 ? "it is empty" : "its lines are blank");
  throw NoStationLine("none of its " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                      " is a station line of " + std::to_string(kShortestLine) + " to " +
                      std::to_string(kLongestLine) + " characters with a number from column " +
                      std::to_string(kNumberStart + 1) + " (" + first + ")");
}

std::vector<ListedStation> ReadStationList(RunContext& run) {
  Console& console = run.console;
  console.Line(FreeFormatLine() << "found file: met_sta_list.txt");

  std::string text;
  if (const FileFault fault = ReadWholeFile(kStationListName, text)) {
    // A line that is too long has its own stop, which carries the reason; other faults put their
    // error code on the console first.
    if (fault.long_line != 0) {
      throw Stop("in Quarn: met_sta_list.txt cannot be read: " + fault.Reason());
    }
    console.Warning(FreeFormatLine() << "problem opening met_sta_list.txt");
    console.Warning(FreeFormatLine() << "ios= " << fault.error);
    throw Stop("in Quarn: met_sta_list.txt cannot be read");
  }
  console.Line(FreeFormatLine() << "Opened met_sta_list.txt");
  text_format::TextLines list(text);

  StationLineReader reader;
  std::vector<ListedStation> stations;
  std::string_view raw;
  while (list.NextLine(raw)) {
    const int line_number = list.line_number();
    const StationLineReader::Line line = reader.Take(raw);
    // Logged before the line is judged, so the info log also holds the skipped lines and the one
    // that stops the run.
    run.logs.Info(FreeFormatLine() << "Read line" << line.text);
    switch (line.kind) {
      case StationLineReader::Line::Kind::kBlank:
      case StationLineReader::Line::Kind::kSameStation:
        break;
      case StationLineReader::Line::Kind::kWrongLength:
        // This count is of the text cut at column 80, so it can be smaller than the one
        // ReportSkippedLine puts in the problems log.
        console.Warning(FreeFormatLine() << "skipped: line of" << line.text.size()
                                         << "characters, not a station line:" << line.text);
        ReportSkippedLine(line_number, raw, line.text, run.logs.problems);
        break;
      // A heading is caught here only if it is 55 to 57 characters long; one of another length is
      // skipped with a warning like any such line.
      case StationLineReader::Line::Kind::kUnreadable: {
        console.Warning(FreeFormatLine() << "Forgot to edit the file for heading & footer?");
        const std::size_t end = NumberEnd(line.text.size());
        throw Stop(
            line.text.size() == kShortestLine ? frozen::kHeadingLine55 : frozen::kHeadingLine56Or57,
            std::string(kStationListName) + " line " + std::to_string(line_number) + ": columns " +
                std::to_string(kNumberStart + 1) + " to " + std::to_string(end) + " (\"" +
                std::string(line.text.substr(kNumberStart, end - kNumberStart)) +
                "\") are not a station number");
      }
      case StationLineReader::Line::Kind::kNewStation:
        // Tested before the station is added, so a list of exactly kMaxStations passes and the
        // next new key stops the run.
        if (stations.size() == area_tarnvale::kMaxStations) {
          throw Stop("in Quarn: met_sta_list.txt lists more than 999 stations");
        }
        // Only adjacent lines are merged: keys 101, 101, 205, 101 give three stations, the last
        // one numbered 101 again.
        stations.push_back({line.number, line_number});
        console.Line(FreeFormatLine() << line.text << line.number);
        break;
    }
  }
  console.Line(FreeFormatLine() << "no met stations found =" << stations.size());
  // Only a list changed since CheckStationListHasStations read it comes here empty.
  if (stations.empty()) throw NoStationLine("it changed during the run");
  return stations;
}

}  // namespace quarn
