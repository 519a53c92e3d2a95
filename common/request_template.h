// The request by which the climate archive serves one station's daily data of one year,
// written as a template with named placeholders, so that a change of the archive's
// request form is followed by a changed template rather than a new program (met-sta-list's
// download script and met-fetch fill in the same template).
#ifndef TARNVALE_REQUEST_TEMPLATE_H_
#define TARNVALE_REQUEST_TEMPLATE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace archive_request {

// The request of today: since March 2026 the archive's bulk download takes the station's
// Climate ID, and Day is required.
inline constexpr std::string_view kTodaysTemplate =
    "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv"
    "&climate_id={climate_id}&Year={year}&Month={month}&Day=1&timeframe={timeframe}"
    "&submit=Download+Data";

// The request before March 2026, by the archive's Station ID.
inline constexpr std::string_view kStationIdTemplate =
    "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv"
    "&stationID={station_id}&Year={year}&Month={month}&Day=1&timeframe={timeframe}"
    "&submit=Download+Data";

// The placeholders a template may hold, in the order of the help texts.
inline constexpr std::string_view kPlaceholders =
    "{climate_id}, {station_id}, {year}, {month}, {timeframe}";

// What fills the placeholders for one download.
struct Request {
  std::string climate_id;       // {climate_id}, percent-encoded where it is not a letter,
                                // digit or one of - . _ ~
  std::int32_t station_id = 0;  // {station_id}
  std::int32_t year = 0;        // {year}
  std::int32_t month = 1;       // {month}: a year of daily data is asked for from January
  std::int32_t timeframe = 2;   // {timeframe}: 2 is daily data
};

// What is wrong with `text` as a template: an unknown placeholder or a brace that opens
// none ("unknown placeholder \"{stationid}\"; the placeholders are ..."), quoting it;
// nullopt for a good template. A template needs no placeholder at all.
std::optional<std::string> TemplateError(std::string_view text);

// `text`, a good template, with its placeholders filled from `request`.
std::string FillTemplate(std::string_view text, const Request& request);

}  // namespace archive_request

#endif  // TARNVALE_REQUEST_TEMPLATE_H_
