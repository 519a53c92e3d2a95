// The values a climate file gives for its station: the name, read by the name rule, and
// the latitude, longitude and elevation, each read as one free-format real. A value that
// cannot be used is reported in the problems log with the file and line it came from.
#ifndef TARNVALE_QUARN_HEADER_VALUES_H_
#define TARNVALE_QUARN_HEADER_VALUES_H_

#include <optional>
#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "problem_log.h"

namespace quarn {

// Where a header value comes from, for the problems log.
struct ValueSource {
  ProblemLog& problems;
  std::string_view file_name;
  int line_number;
};

// The station name rule: the text is stored into a 60-character name, every blank within
// it becomes "_", and the name is read back as one free-format text, which ends at the
// first comma or slash. Returns nullopt when the name reads as empty.
std::optional<area_tarnvale::Name> StationName(std::string_view value_text);

// The name of a header line by the name rule; a name that reads as empty gives
// area_tarnvale::kNoName and is reported.
area_tarnvale::Name ReadStationName(std::string_view value_text, const ValueSource& source);

// A Climate ID as a file gives it, without the blanks around it; nullopt when empty.
std::optional<std::string> ClimateId(std::string_view value_text);

// Reads the value text of the `word` ("Latitude", ...) line into `target`; a text that is
// empty or not a number leaves `target` as it was and is reported.
void ReadCoordinate(std::string_view value_text, std::string_view word,
                    std::optional<float>& target, const ValueSource& source);

}  // namespace quarn

#endif  // TARNVALE_QUARN_HEADER_VALUES_H_
