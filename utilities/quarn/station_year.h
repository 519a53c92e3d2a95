// The station pass of a year: for one station, whether its climate file exists, its
// header into the station table, its daily records into the station's day columns.
#ifndef TARNVALE_QUARN_STATION_YEAR_H_
#define TARNVALE_QUARN_STATION_YEAR_H_

#include "area_tarnvale.h"
#include "run_context.h"

namespace quarn {

// What one station's climate file gave this year.
struct StationRead {
  int days = 0;                      // daily records stored (0 without a usable file)
  bool precipitation_found = false;  // some day has an accepted precipitation value
};

// Reads the climate file named in `fln` of station `station`, if it exists: its header
// into the station's name, position and elevation, its daily records into the station's
// columns of the daily arrays and the year series, its precipitation total and count.
// Sets `sta_exists`. A file whose header cannot be used counts as no file: the station
// keeps the values of its header and gets area_tarnvale::kRefusedLatitude. Ends the run
// with a Stop when an existing file cannot be opened.
StationRead ReadStationYear(int station, area_tarnvale::StationTable& table, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_STATION_YEAR_H_
