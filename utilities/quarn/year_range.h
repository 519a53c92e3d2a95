// The years a run converts: given on the command line or typed at the two prompts, each
// a whole number within the years that daily climate records can cover.
#ifndef TARNVALE_QUARN_YEAR_RANGE_H_
#define TARNVALE_QUARN_YEAR_RANGE_H_

#include <cstdint>
#include <istream>

namespace quarn {

// The years a run accepts. A year outside them is a typing error (201 for 2012), not a
// year to convert: it would name hundreds of files for years no station recorded.
inline constexpr std::int32_t kEarliestYear = 1800;
inline constexpr std::int32_t kLatestYear = 2200;

// Ends the run with a Stop naming the year and the range when `year`, the `which` year
// ("start year", "last year"), is outside kEarliestYear..kLatestYear.
void CheckYear(std::int32_t year, const char* which);

// Reads one year at a prompt: the first value of the next non-empty line of `input`
// (whatever follows it on its line is ignored). Ends the run with a Stop when the input
// ends first, when the value is not a whole number, or when CheckYear refuses it.
std::int32_t ReadYear(std::istream& input, const char* which);

}  // namespace quarn

#endif  // TARNVALE_QUARN_YEAR_RANGE_H_
