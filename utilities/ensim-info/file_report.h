// What ensim-info learns from one file: the header record filled by the library's
// parsers, the data part, and every line or message that a user should see because it
// was ignored, rejected or fatal. The readers fill it; the text and JSON reports print it.
#ifndef TARNVALE_ENSIM_INFO_FILE_REPORT_H_
#define TARNVALE_ENSIM_INFO_FILE_REPORT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "EF_Module.h"

namespace ensim_info {

enum class FileKind { kUnknown, kTb0, kR2c, kEvent };

// "tb0", "r2c", "event"; an empty text for kUnknown.
std::string_view KindName(FileKind kind);

// A header line as read, without its line end and trailing blanks, with its number
// (counted from 1).
struct NumberedLine {
  int number = 0;
  std::string text;
};

// What the library wrote to standard output while it parsed line `line`, each of its
// lines without trailing blanks, the last without its line end.
struct LibraryMessage {
  int line = 0;
  std::string text;
};

// A reason why the file could not be read in full: a fatal input error (with the line
// it was found on), a file that could not be opened, a grid that was not loaded.
struct Problem {
  std::optional<int> line;
  std::string text;
};

// Size, minimum, maximum and mean of the values of one attribute grid; the last three
// are meaningful only when size is not 0.
struct GridSummary {
  std::size_t size = 0;
  float minimum = 0.0f;
  float maximum = 0.0f;
  float mean = 0.0f;
};

GridSummary Summarise(const std::vector<float>& values);

// The values of one tb0 column: how many, how many of them are missing-value markers,
// and the minimum, maximum and mean of the others (meaningful only when count > markers).
struct ColumnSummary {
  std::size_t count = 0;
  std::size_t markers = 0;
  float minimum = 0.0f;
  float maximum = 0.0f;
  float mean = 0.0f;
};

ColumnSummary SummariseColumn(const std::vector<float>& values);

struct Tb0Contents {
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  // One summary per column (colCount) once the data part was read; it is read when the
  // header has columns and no fatal input error came before.
  bool data_read = false;
  std::vector<ColumnSummary> values;
};

struct R2cContents {
  EF_Module::R2CParam header;
  // One summary per attribute 1 to attCount once the grids were loaded; empty before.
  bool grids_loaded = false;
  std::vector<GridSummary> grids;
};

struct EventContents {
  EF_Module::EventParam header;
};

struct FileReport {
  std::string path;
  FileKind kind = FileKind::kUnknown;
  // Empty when the file could not be opened or its kind is unknown.
  std::variant<std::monostate, Tb0Contents, R2cContents, EventContents> contents;
  // Whether a ":filetype" line was accepted, so that fileFormat holds its format word
  // (the library's initialiser gives fileFormat no value).
  bool file_format_known = false;
  // The last ":filetype" line of the header, taken or refused.
  std::optional<int> file_type_line;
  // tb0 and r2c: the line of ":endHeader", if the header had one.
  std::optional<int> end_header_line;
  // tb0 and r2c: the data lines after the header, as the library counts them; not
  // counted after a fatal input error.
  std::optional<int> data_lines;
  std::vector<NumberedLine> unrecognised;  // offered, and no parser took them (result 0)
  std::vector<NumberedLine> rejected;      // recognised, value missing or refused (-1)
  std::vector<LibraryMessage> messages;    // each one makes the exit status 1 too
  std::vector<std::string> warnings;       // oddities that did not stop the reading
  std::vector<Problem> errors;             // each one makes the exit status 1
};

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_FILE_REPORT_H_
