// Climate files: one comma-separated file per station and year, named "sta_", the station
// number, "_", the year and ".csv". Its header of quoted name/value pairs gives the
// station's name, latitude, longitude and elevation; the daily records follow the
// column-title line that begins with "Date/Time".
#ifndef TARNVALE_QUARN_CLIMATE_FILE_H_
#define TARNVALE_QUARN_CLIMATE_FILE_H_

#include <cstdint>
#include <string>

#include "area_tarnvale.h"
#include "input_file.h"
#include "run_context.h"

namespace quarn {

// The climate file name of station `number` in `year`: the number right-aligned in 3, 4
// or 5 columns by its size (so a number below 100 leaves a blank after "sta_"), the year
// in 4 columns.
std::string ClimateFileName(std::int32_t number, std::int32_t year);

// Naming pass: composes the climate file name of every station for the year into `fln`
// and lists the names on the console and in the info log.
void NameClimateFiles(area_tarnvale::StationTable& table, const YearState& year,
                      Console& console, RunLogs& logs);

// How a header scan ended.
enum class HeaderEnd {
  kRecordsFollow,  // the "Date/Time" line was read; the daily records follow
  kNoColumnTitles, // the file ended before a "Date/Time" line
  kNoPosition,     // the header has no "Latitude" or no "Longitude" line
};

// Scans the header of the climate file `file` of station `station` up to and including
// its "Date/Time" line, storing the name, latitude, longitude and elevation found (the
// last of each kind wins). A value that is empty or not a number leaves its field as it
// was and is reported in the problems log.
HeaderEnd ScanClimateHeader(InputFile& file, int station, area_tarnvale::StationTable& table,
                            RunLogs& logs);

// Station pass for one station: tests whether its climate file exists, reads its header
// and then its daily records. Returns the number of days read (0 without a file). Ends
// the run with a Stop when an existing file cannot be opened.
int ReadStationYear(int station, area_tarnvale::StationTable& table, YearState& year,
                     Console& console, RunLogs& logs);

}  // namespace quarn

#endif  // TARNVALE_QUARN_CLIMATE_FILE_H_
