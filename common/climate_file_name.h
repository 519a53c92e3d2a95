// The name under which the converter looks for a station's climate file of a year, and
// under which the download scripts of met-sta-list save it; and what such a name tells,
// for the converter's check of the files no station read.
#ifndef TARNVALE_COMMON_CLIMATE_FILE_NAME_H_
#define TARNVALE_COMMON_CLIMATE_FILE_NAME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace area_tarnvale {

// The columns a station number takes in a climate file name and a station list line: 3,
// 4 or 5 by its size (a number below 100 is padded with blanks to 3).
int StationNumberWidth(std::int32_t station_number);

// "sta_", the station number, "_", the year and ".csv": the number right-aligned in 3, 4
// or 5 columns by its size (so a number below 100 leaves a blank after "sta_"), the year
// in 4 columns. A number or year too wide for its columns gives asterisks there.
std::string ClimateFileName(std::int32_t station_number, std::int32_t year);

// What a climate file name tells.
struct ClimateFileKey {
  std::int32_t station_number;
  std::int32_t year;
};

// The station number and year of a name of the form sta_<number>_<year>.csv, the number
// with or without blanks before it (so "sta_57_2016.csv" reads as "sta_ 57_2016.csv"
// does); nullopt for any other name.
std::optional<ClimateFileKey> ReadClimateFileName(std::string_view name);

}  // namespace area_tarnvale

#endif  // TARNVALE_COMMON_CLIMATE_FILE_NAME_H_
