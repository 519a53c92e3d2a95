// What the header of a climate file gives: the layout its records are in, and the
// station's name, position, elevation and Climate ID as the file states them. The two
// layouts' readers (climate_file.h, todays_layout.h) return it; the station pass and the
// daily-record reader take it.
#ifndef TARNVALE_QUARN_CLIMATE_HEADER_H_
#define TARNVALE_QUARN_CLIMATE_HEADER_H_

#include <optional>
#include <string>

#include "area_tarnvale.h"

namespace quarn {

// How the lines of a climate file hold its daily records.
enum class RecordLayout {
  kClassic,  // a line is a record of 27 fields
  kToday,    // a line is the station's longitude, latitude, name and Climate ID, then
             // the 27 fields of a classic record
};

// What the header of a climate file gave.
struct ClimateHeader {
  RecordLayout layout = RecordLayout::kClassic;
  bool records_follow = false;  // the column titles were read; the file is at the records
  bool latitude_line = false;   // the file has a latitude, usable or not
  bool longitude_line = false;  // the file has a longitude, usable or not
  // The values found; the last line of each kind that reads wins. A station name line
  // whose name reads as empty gives area_tarnvale::kNoName.
  std::optional<area_tarnvale::Name> name;
  std::optional<float> latitude;
  std::optional<float> longitude;
  std::optional<float> elevation;
  // The station's Climate ID as the file gives it, blanks around it removed: the classic
  // header's "Climate Identifier" line, the Climate ID field of today's first record.
  std::optional<std::string> climate_id;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_CLIMATE_HEADER_H_
