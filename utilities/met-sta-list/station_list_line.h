// Lines of the station list "met_sta_list.txt" that quarn reads, laid out as
// station_list_layout.h says: the station name, the province code, the Station ID from
// column 44, then nine columns about the daily data.
#ifndef TARNVALE_MET_STA_LIST_STATION_LIST_LINE_H_
#define TARNVALE_MET_STA_LIST_STATION_LIST_LINE_H_

#include <optional>
#include <string>

#include "station_inventory.h"

namespace met_sta_list {

// The line (without its line end) that lists `station`: 55, 56 or 57 characters for a
// Station ID of 3 (up to 999), 4 or 5 digits. The nine columns after the Station ID are
// three blanks, the first year of daily data right-aligned in 4 columns (blank when the
// inventory gives none), a blank, and "Y" when the inventory gives the station daily
// years, "N" when not, so the line never ends in a blank. A name longer than 40 columns
// keeps its first 40 (never half of a UTF-8 character); control characters in it become
// blanks; a province the inventory names in a way ProvinceCode does not know leaves
// columns 41-42 blank. Returns nullopt for a Station ID outside 0..99999, which no
// station-list line can carry.
std::optional<std::string> StationListLine(const station_inventory::Station& station);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_STATION_LIST_LINE_H_
