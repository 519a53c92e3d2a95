// The data part of a tb0 time-series file: the values of every data line, one series per
// column of the column metadata, the time of each line from the header's ":StartDate",
// ":StartTime" and ":DeltaT", and the markers that stand for missing values.
#ifndef TARNVALE_EF_MODULE_TB0_DATA_H_
#define TARNVALE_EF_MODULE_TB0_DATA_H_

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "EF_Module/records.h"

namespace EF_Module {

// The values of a tb0 file and when each data line is.
struct TB0Series {
  // The time of the first data line: year, month and day from ":StartDate", hour,
  // minute, second and fraction from ":StartTime" (ParseTB0SeriesStart).
  TimeStamp start;
  bool startDateRead = false;  // whether a ":StartDate" line gave year, month and day
  // values[c][k]: the value of column c + 1 on data line k + 1 (columns zero-based as in
  // the column metadata arrays). Markers are values like any other.
  std::vector<std::vector<float>> values;
  // times[k]: the time of data line k + 1, start + k x deltaT hours; empty when the
  // header gave no start date, no positive deltaT or no columns.
  std::vector<TimeStamp> times;
};

// start all 0, startDateRead false, values and times empty.
void InitTB0Series(TB0Series& series);

// Parses the two header lines that place a series in time; a caller offers them the
// lines that the tb0 header parsers do not recognise (result 0), under the keyword parser
// contract of ensim_header.h (subString is only read):
// - ":startdate": a value word "year/month/day" (a "-" may stand for each "/", as in
//   2016-01-01) sets start.year, month and day and startDateRead;
// - ":starttime": a value word "hour:minute:second.fraction", read as ParseTimeStamp reads
//   a time without date (it may stop after the minute or after the hour's colon), sets the
//   time fields of start that it holds.
// Returns 0 for any other keyword, -1 when the value word is missing or is not a date of
// three parts or a time with a colon (nothing changed), 1 once stored. Throws InputError,
// changing nothing, for a part that does not read as an integer.
int ParseTB0SeriesStart(TB0Series& series, std::string_view keyword, int keyLen,
                        const std::string& subString);

// Reads the data lines of `file`, positioned after the header (as GoToStartOfData or a
// caller's own header loop leaves it), to the end of the file: every line that is neither
// blank nor a comment ("#" after leading blanks and tabs) holds `colCount` free-format
// reals, separated by blanks or commas, appended to series.values (recreated with
// colCount series, none for a count below 1). Then fills series.times from series.start
// and `deltaT` (hours) when startDateRead, deltaT > 0 and colCount > 0; it stays empty
// otherwise or when the times would leave the range of day numbers.
// `firstLineNumber` is the number in the file of the line `file` stands at (counted from
// 1), so that reports name the file's own line numbers.
// Throws InputError, its line() the number of the line at fault, for a line with fewer or
// more values than colCount, an empty value (two commas) or a value that is not a
// number, e.g.
//   line 38: 3 values for 4 columns: "0.00 1.20 3.40"
//   line 40: value 2 "1.2.3" is not a number
// and for a line longer than 16777216 characters (text_format::kLongestDataLine), which is
// read no further, so that an endless line takes no more memory than that.
// series.values then holds the lines read before it.
void ReadTB0Data(TB0Series& series, std::int32_t colCount, std::int32_t deltaT, std::istream& file,
                 std::int64_t firstLineNumber);

// Returns true when `value` is one of the markers that the converter writes for a missing
// value: -99.0 (no record for the step), -99.7, -99.8, -99.9 (a temperature half-day
// without valid inputs), -999.0 (unreadable record) and -9999.9 (empty field), each as
// the single-precision number that its text reads as.
bool IsMissingValueMarker(float value);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_TB0_DATA_H_
