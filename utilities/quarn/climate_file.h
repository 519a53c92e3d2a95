// Climate files: one comma-separated file per station and year, named "sta_", the station
// number, "_", the year and ".csv". In the classic layout a header of name/value pairs
// gives the station's name, latitude, longitude and elevation, and the daily records
// follow the column-title line that begins with "Date/Time". In today's layout of the
// archive's downloads the first line is the column titles and every record begins with
// the station's longitude, latitude, name and Climate ID.
#ifndef TARNVALE_QUARN_CLIMATE_FILE_H_
#define TARNVALE_QUARN_CLIMATE_FILE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "climate_header.h"
#include "problem_log.h"
#include "run_context.h"
#include "text_format/text_lines.h"

namespace quarn {

// Naming pass: lists the climate file name (area_tarnvale::ClimateFileName) of every
// station numbered in `station_numbers`, in table order, for `year` on the console and in
// the info log.
void ListClimateFileNames(std::span<const std::int32_t> station_numbers, std::int32_t year,
                          RunContext& run);

// Reads the header of a climate file from its `lines` (the file named `file_name`), in
// whichever layout it is, and leaves `lines` at the first daily record. A value that is
// empty or not a number is left out and reported, with its line, in `problems`.
ClimateHeader ReadClimateHeader(text_format::TextLines& lines, std::string_view file_name,
                                ProblemLog& problems);

// Scans a classic header up to and including its "Date/Time" line. Quoted lines are
// taken by their columns: a name/value pair "Key","value"; unquoted lines, as a
// spreadsheet re-saves them, by their fields: Key,value.
ClimateHeader ScanClassicHeader(text_format::TextLines& lines, std::string_view file_name,
                                ProblemLog& problems);

}  // namespace quarn

#endif  // TARNVALE_QUARN_CLIMATE_FILE_H_
