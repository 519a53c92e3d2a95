// Operations around the keyword parsers for a program that reads EnSim files: telling an
// r2c or tb0 file by its name, reading a yes/no word, skipping a header up to its
// ":endHeader" line, counting the data lines after it, and loading the grid values of
// every attribute of an r2c file once their size is checked against the file. Files are open input
// streams of the caller, read line by line from their current position; a carriage return that ends
// a line is not part of it.
#ifndef TARNVALE_EF_MODULE_NAVIGATION_H_
#define TARNVALE_EF_MODULE_NAVIGATION_H_

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// The most values LoadAttributeData loads for one attribute's grid (16384 x 16384): a
// larger grid is refused rather than allocated, whatever the file holds.
inline constexpr std::int64_t kMostGridValues = 268'435'456;

// Returns true when the first 256 characters of `fileName`, lower-cased and without
// trailing blanks, end in "r2c" (rain.R2C and xr2c do; rain.r2c.bak and r2 do not).
bool IsFileTypeR2C(std::string_view fileName);
// As IsFileTypeR2C for the ending "tb0".
bool IsFileTypeTB0(std::string_view fileName);

// Returns true when `text` begins with y or t in either case (Yes, TRUE, t, yellow);
// false otherwise, also for an empty text or one with a leading blank.
bool GetBoolean(std::string_view text);

// Reads lines from `file` while they are blank, comments ("#") or keyword lines (":"),
// up to and including the ":endHeader" line (any case, indented or not). If a line of
// another kind comes first, it has been read when the function returns: the first data
// line of a file without ":endHeader" is consumed. At least one line is read. When the
// file ends first, the function returns with the stream at its end (eof and fail set).
// This is the walk of a HeaderReader that takes the line of another kind (OtherLine::kTake),
// and throws InputError as that does for a line longer than 32768 characters.
void GoToStartOfData(std::istream& file);

// Skips the header with GoToStartOfData, then returns the number of the remaining lines
// that are neither blank nor comments ("#"; only the first 256 characters of a line
// count). The stream is left at its end. Throws InputError, with its line, for a header
// line longer than 32768 characters and a data line longer than 16777216 characters
// (text_format::kLongestDataLine), neither of which is read further.
int CountDataLinesAfterHeader(std::istream& file);

// Creates val of attributes 1 to header.attCount anew, each with columns x rows entries
// of 0.0 (none if that product is not positive, so -3 x -2 gives 6 entries and reads no
// row), and reads the grids from `file`, positioned at the first data line: all rows of
// attribute 1, then of attribute 2, and so on. Each row is a free-format read of
// `columns` reals that starts on a new line, may continue over further lines, and skips
// what its last line holds beyond them; row r, column c (from 1) lands in
// val[(r - 1) * columns + (c - 1)]. A value that is not a number, a slash or the end of
// the file ends the row's read without a message; its remaining entries keep 0.0, and so
// do the rows and grids after the end of the file. A count outside 0 to 1000 is clamped
// to that range.
// Throws InputError, before any val is touched, when columns x rows is above 268,435,456
// values (16384 x 16384), and when the memory for a grid cannot be had. A grid of that
// size takes 1 GiB per attribute: a program that reads files from unknown sources checks
// the counts against what it is willing to hold before it calls this. Throws InputError
// too for a line longer than 16777216 characters (text_format::kLongestDataLine), which
// is read no further, naming it by its place after the header ("line 3 after the header").
void LoadAttributeData(EnSimParam& header, int columns, int rows, std::istream& file);
// As above for header.ensim.
void LoadAttributeData(R2CParam& header, int columns, int rows, std::istream& file);

// What LoadAttributeDataNoting found in the grids that a number does not stand for.
struct GridValueFaults {
  // Values that are not numbers ("12x.5", "nan"): each leaves its entry 0.0, and the read
  // of its row goes on with the next value.
  std::int64_t unread = 0;
  std::int64_t firstLine = 0;  // the line of the first of them, numbered as asked
  std::string firstValue;      // the first of them as written (text_format::Excerpt)
  // Whether the file ended before the last value of the last grid: the values not read
  // keep 0.0, as LoadAttributeData leaves them.
  bool endedEarly = false;
  std::int64_t endLine = 0;  // then: the number the line after the file's last would have
};

// As LoadAttributeData, but a value that is not a number is noted and skipped rather than
// ending its row's read, so that every other value lands in its cell; and the faults are
// returned: `firstLine` is the number of the line `file` stands at (the first data line,
// header lines + 1). A caller that takes the rule of LoadAttributeData for a file that
// ends early (the rest 0.0) ignores endedEarly; one that wants every value refuses it.
// Throws InputError as LoadAttributeData does.
GridValueFaults LoadAttributeDataNoting(EnSimParam& header, int columns, int rows,
                                        std::istream& file, std::int64_t firstLine);
// As above for header.ensim.
GridValueFaults LoadAttributeDataNoting(R2CParam& header, int columns, int rows, std::istream& file,
                                        std::int64_t firstLine);

// The most values that `characters` characters of a data part can hold: each value takes
// a character at least and a separator, the last none.
inline std::uintmax_t ValuesRoom(std::uintmax_t characters) {
  return characters / 2 + characters % 2;
}

// Whether `grids` grids of `columns` x `rows` values fit in `characters` characters of a
// data part (ValuesRoom), the check a program makes before LoadAttributeData on a file
// from an unknown source. True when there are no values to read (a count not positive).
bool GridsFitCharacters(std::int64_t columns, std::int64_t rows, std::int64_t grids,
                        std::uintmax_t characters);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_NAVIGATION_H_
