// The download script of met-sta-list: a POSIX shell script that fetches the climate
// archive's daily CSV files of the listed stations, with curl, into the file names
// sta_<station>_<year>.csv under which quarn looks for them.
#ifndef TARNVALE_MET_STA_LIST_DOWNLOAD_SCRIPT_H_
#define TARNVALE_MET_STA_LIST_DOWNLOAD_SCRIPT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "selection.h"
#include "station_inventory.h"

namespace met_sta_list {

// The script for `stations`: for each station, in the order given, one download for
// every year of `years` within its daily years (DailyYearsWithin, read against
// `horizon`); a station fetched after the horizon says so in its comment. A download is
// skipped when its file exists already; it goes to a partial file first and takes the
// final name only when curl succeeded and the file is not empty, so an interrupted or
// failed download leaves no file behind. A failure is reported on standard error and the
// script goes on; it ends with status 1 when any download failed. The returned text
// ends with a line end.
std::string DownloadScript(const std::vector<const station_inventory::Station*>& stations,
                           YearRange years, Horizon horizon);

// The number of downloads DownloadScript writes for `stations`, `years` and `horizon`.
std::int64_t DownloadCount(const std::vector<const station_inventory::Station*>& stations,
                           YearRange years, Horizon horizon);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_DOWNLOAD_SCRIPT_H_
