// The climate files of a year that no station read: the downloads and the classic-named
// files of the year in the working directory that the station list, through the station
// inventory, does not lead to. Each is named in the problems log with the reason, so that
// a station missing from the list, a run without its inventory or a file saved under a
// wrong number does not leave a station out silently.
#ifndef TARNVALE_QUARN_UNREAD_FILES_H_
#define TARNVALE_QUARN_UNREAD_FILES_H_

#include <cstdint>
#include <span>

#include "area_tarnvale.h"
#include "run_context.h"
#include "station_year.h"

namespace quarn {

// Reports in the problems log every download (en_climate_daily_<PP>_<ClimateID>_<year>_P1D.csv)
// and every classic-named file of `year` in `sources.folder` that no station read,
// `stations` holding what each station of `table` found this year (the file it opened,
// if any). A download that belongs to a listed station which read another file is only
// noted in the info log.
void ReportUnreadFiles(std::int32_t year, const area_tarnvale::StationTable& table,
                       std::span<const StationRead> stations, const StationSources& sources,
                       RunLogs& logs);

}  // namespace quarn

#endif  // TARNVALE_QUARN_UNREAD_FILES_H_
