// The names of the files a year writes: the precipitation and temperature tb0 files, in
// the folders the model reads them from, and the station location file in the working
// directory. The writers open them under these names and the year's summary line shows
// them.
#ifndef TARNVALE_QUARN_OUTPUT_NAMES_H_
#define TARNVALE_QUARN_OUTPUT_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// The folder of the temperature files, and what follows the year in their names.
inline constexpr std::string_view kTemperatureFolder = "../../tempg/";
inline constexpr std::string_view kTemperatureEnding = "0101_tag.tb0";

struct YearOutputNames {
  std::string precipitation;      // "../YYYY0101_rag.tb0"
  std::string temperature;        // "../../tempg/YYYY0101_tag.tb0"
  std::string station_locations;  // "YYYY_met_stations.xyz"
};

// The names for `year`, written in four columns (asterisks for a year that does not fit).
YearOutputNames OutputNames(std::int32_t year);

// The names with `year_text` where the year stands ("YYYY" names a year not yet known).
YearOutputNames OutputNames(std::string_view year_text);

}  // namespace quarn

#endif  // TARNVALE_QUARN_OUTPUT_NAMES_H_
