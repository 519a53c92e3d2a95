// The download script of met-sta-list: a POSIX shell script that fetches the climate
// archive's daily CSV files of the listed stations, with curl, checks them and keeps them
// under the file names sta_<station>_<year>.csv under which quarn looks for them.
#ifndef TARNVALE_MET_STA_LIST_DOWNLOAD_SCRIPT_H_
#define TARNVALE_MET_STA_LIST_DOWNLOAD_SCRIPT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "request_template.h"
#include "selection.h"
#include "station_inventory.h"

namespace met_sta_list {

// The script for `stations`: for each station, in the order given, one download for
// every year of `years` within its daily years (DailyYearsWithin, read against
// `horizon`), its address `url_template` filled in (request_template.h); a station
// fetched after its last year of the inventory says so in its comment. A download is
// skipped when its file is there already and passes the check of a daily CSV of its
// station (Climate ID) and year (the first line of either layout, the Climate ID and the
// year of the records, a line end at the end; a web page refused); curl retries what
// fails for a while (--retry); a download goes to a partial file first and takes the
// final name only when curl succeeded and the file passes the check, so a failed,
// refused or interrupted download leaves no file behind. A failure is reported on
// standard error with its reason and the script goes on; it ends with status 1 when any
// download failed. The returned text ends with a line end.
std::string DownloadScript(const std::vector<const station_inventory::Station*>& stations,
                           YearRange years, const Horizon& horizon, std::string_view url_template);

// The number of downloads DownloadScript writes for `stations`, `years` and `horizon`.
std::int64_t DownloadCount(const std::vector<const station_inventory::Station*>& stations,
                           YearRange years, const Horizon& horizon);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_DOWNLOAD_SCRIPT_H_
