// The readable report of one file: its kind, the header fields that hold a value other
// than the one the record is initialised with, the columns of a tb0 file, the attributes
// of an r2c file with their grid size, minimum, maximum and mean, the number of data
// lines, and the lines that no parser took, the lines a parser refused, what the library
// printed, warnings and errors, each with its line number.
#ifndef TARNVALE_ENSIM_INFO_TEXT_REPORT_H_
#define TARNVALE_ENSIM_INFO_TEXT_REPORT_H_

#include <string>

#include "file_report.h"

namespace ensim_info {

// Returns the report, one line per item, ending in a newline; an empty text for a file
// that could not be read at all (its errors are reported on standard error only).
std::string TextReport(const FileReport& report);

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_TEXT_REPORT_H_
