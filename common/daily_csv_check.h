// Whether a body the climate archive sent is what was asked for: its daily CSV of one
// station (by Climate ID) and one year, whole. The archive answers some requests with a
// web page or an empty table under status 200, and a connection can end mid-file, so a
// download is checked before it is kept (met-fetch), and a file already present is
// checked before it is taken as done. Both layouts quarn reads pass: today's (column
// titles first, every record beginning with the station's longitude, latitude, name and
// Climate ID) and the classic one (a header of name/value pairs with a "Climate
// Identifier" line, then the "Date/Time" titles).
#ifndef TARNVALE_DAILY_CSV_CHECK_H_
#define TARNVALE_DAILY_CSV_CHECK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace archive_request {

// The first column title of today's layout, and the first of the classic titles.
inline constexpr std::string_view kTodaysFirstTitle = "Longitude (x)";
inline constexpr std::string_view kClassicFirstTitle = "Date/Time";
// The classic header's line of the station's Climate ID.
inline constexpr std::string_view kClassicClimateIdKey = "Climate Identifier";

// Why `body` is not the archive's daily CSV of the station `climate_id` (compared in any
// case) for `year`, in words that can follow the file's name ("a web page, not a CSV");
// nullopt when it is. Refused: an empty body; a web page; a body whose last line has no
// line end, or a record with fewer or more fields than the titles (cut short); a first
// line of neither layout; a classic header without the Climate Identifier line or the
// titles; no record (an empty table); a record of another Climate ID or another year.
std::optional<std::string> DailyCsvFault(std::string_view body, std::string_view climate_id,
                                         std::int32_t year);

}  // namespace archive_request

#endif  // TARNVALE_DAILY_CSV_CHECK_H_
