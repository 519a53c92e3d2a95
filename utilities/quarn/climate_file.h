// Climate files: one comma-separated file per station and year, named "sta_", the station
// number, "_", the year and ".csv". Its header of quoted name/value pairs gives the
// station's name, latitude, longitude and elevation; the daily records follow the
// column-title line that begins with "Date/Time".
#ifndef TARNVALE_QUARN_CLIMATE_FILE_H_
#define TARNVALE_QUARN_CLIMATE_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "input_file.h"
#include "problem_log.h"
#include "run_context.h"

namespace quarn {

// The climate file name of station `number` in `year`: the number right-aligned in 3, 4
// or 5 columns by its size (so a number below 100 leaves a blank after "sta_"), the year
// in 4 columns.
std::string ClimateFileName(std::int32_t number, std::int32_t year);

// Naming pass: composes the climate file name of every station for the year into `fln`
// and lists the names on the console and in the info log.
void NameClimateFiles(area_tarnvale::StationTable& table, std::int32_t year, RunContext& run);

// What the header of a climate file gave.
struct ClimateHeader {
  enum class End {
    kRecordsFollow,   // the "Date/Time" line was read; the daily records follow
    kNoColumnTitles,  // the file ended before a "Date/Time" line
    kNoPosition,      // the header has no "Latitude" or no "Longitude" line
  };
  End end = End::kNoColumnTitles;
  // The values found; the last line of each kind that reads wins. A station name line
  // whose name reads as empty gives area_tarnvale::kNoName.
  std::optional<area_tarnvale::Name> name;
  std::optional<float> latitude;
  std::optional<float> longitude;
  std::optional<float> elevation;
};

// Scans the header of the climate file `file` (named `file_name`) up to and including its
// "Date/Time" line. A value that is empty or not a number is left out and reported, with
// its line, in the problems log `problems`.
ClimateHeader ScanClimateHeader(InputFile& file, std::string_view file_name,
                                ProblemLog& problems);

}  // namespace quarn

#endif  // TARNVALE_QUARN_CLIMATE_FILE_H_
