// Reading one file named on the command line: deciding its kind from its name, opening
// it, and reading it with the library as a tb0 file, an r2c file or an event file.
#ifndef TARNVALE_ENSIM_INFO_FILE_READERS_H_
#define TARNVALE_ENSIM_INFO_FILE_READERS_H_

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "file_report.h"
#include "header_notes.h"

namespace ensim_info {

// Attribute grids are loaded only up to this many values in all: as many as the library
// loads for one grid (1 GiB of values).
inline constexpr std::int64_t kMaxGridValues = EF_Module::kMostGridValues;

// The kind of the file at `path`, from its file name (the last part of the path): an
// event file when `event_option` is set or the name ends in ".evt" (any case); else tb0
// or r2c by IsFileTypeTB0 and IsFileTypeR2C; else kUnknown.
FileKind KindOfFile(std::string_view path, bool event_option);

// Reads the file at `path` as a file of `kind`. Everything that goes wrong is noted in
// the report: a file that cannot be opened, an unknown kind and a fatal input error of
// the library become its errors; nothing is thrown for bad input.
FileReport ReadFile(const std::string& path, FileKind kind);

// The readers of the three kinds, on a file opened by ReadFile. Each fills its record in
// report.contents, notes what the header gave through `notes` and reads the data part; an
// EF_Module::InputError passes on to the caller, the header read up to it in the report.
//
// tb0: the header is read with the library's ReadTB0Header (ParseTB0Param, and
// ParseTB0ColumnMetaData between ":ColumnMetaData" and ":EndColumnMetaData"); the
// ":StartDate" and ":StartTime" lines, which the header parsers do not take, are listed
// with the unrecognised lines. When the header has columns, the data part is read with
// ReadTB0Data and each column summarised (a bad data line is a fatal error of the file);
// the data lines are counted with CountDataLinesAfterHeader.
void ReadTb0(std::istream& file, HeaderNotes& notes, FileReport& report);
// r2c: the header is read with the library's ReadR2CHeader (ParseR2CParam); the data
// lines are counted, then the attribute grids are loaded with LoadAttributeData after
// GoToStartOfData and summarised, unless the grid is larger than the data part could hold
// (GridsFitCharacters) or than kMaxGridValues, which is then a problem of the file.
void ReadR2c(std::istream& file, HeaderNotes& notes, FileReport& report);
// Event files: the library's HeaderReader walks the file, every keyword line going to
// ParseEventParam through `notes`, to the end of the file.
void ReadEvent(std::istream& file, HeaderNotes& notes, FileReport& report);

// Goes back to the start of `file` and returns CountDataLinesAfterHeader.
int CountDataLines(std::istream& file);

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_FILE_READERS_H_
