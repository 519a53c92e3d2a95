/*
 * Range checking and reading of a year share one failure path, a thrown Stop; ReadYear hands each
 * integer it parses to CheckYear, so it returns only accepted years.
 */
#include "year_range.h"

#include <string>

#include "stop.h"
#include "text_format/free_format_reader.h"
#include "text_format/text_lines.h"

namespace quarn {

// Both bounds are accepted: 1800 and 2200 pass, 1799 and 2201 throw. `which` must not be null,
// since it is appended to a std::string.
void CheckYear(std::int32_t year, const char* which) {
  if (year < kEarliestYear || year > kLatestYear) {
    throw Stop(std::string("in Quarn: the ") + which + " " + std::to_string(year) +
               " is outside the years " + std::to_string(kEarliestYear) + " to " +
               std::to_string(kLatestYear));
  }
}

std::int32_t ReadYear(std::istream& input, const char* which) {
  using text_format::FreeFormatReader;
  FreeFormatReader reader("", [&input, which](std::string& line) {
    const text_format::LineRead read =
        text_format::ReadBoundedLine(input, line, text_format::kLongestTextLine);
    // The callback's bool can only tell a line from no line, so an overlong line throws here to
    // get its own message.
    if (read == text_format::LineRead::kTooLong) {
      throw Stop(std::string("in Quarn: the ") + which + " is given on a line longer than " +
                 std::to_string(text_format::kLongestTextLine) + " characters");
    }
    return read == text_format::LineRead::kLine;
  });
  std::int32_t year = 0;
  switch (reader.ReadInteger(year)) {
    case FreeFormatReader::Status::kStored:
      CheckYear(year, which);
      return year;
    case FreeFormatReader::Status::kEnd:
      throw Stop(std::string("in Quarn: the input ended before the ") + which + " was given");
    default:
      throw Stop(std::string("in Quarn: the ") + which + " \"" + std::string(reader.value()) +
                 "\" is not a whole number");
  }
}

}  // namespace quarn
