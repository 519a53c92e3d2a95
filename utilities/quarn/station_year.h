// The station pass of a year: for one station, whether its climate file exists, its
// header into the station table, its daily records into the station's day columns.
#ifndef TARNVALE_QUARN_STATION_YEAR_H_
#define TARNVALE_QUARN_STATION_YEAR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "area_tarnvale.h"
#include "downloads.h"
#include "run_context.h"
#include "station_inventory.h"

namespace quarn {

// What a run knows of its stations besides their climate files.
struct StationSources {
  const station_inventory::Inventory* inventory = nullptr;  // none without an inventory
  std::vector<std::string> folder;  // the names in the working directory, in name order
  Downloads downloads{{}};          // the archive's downloads among them
};

// What one station's climate file gave this year.
struct StationRead {
  int days = 0;                      // daily records stored (0 without a usable file)
  bool precipitation_found = false;  // some day has an accepted precipitation value
  std::string file;                  // the climate file opened, refused or not; empty if none
};

// Reads the climate file of station `station` for `year`, if there is one: the file
// named in `fln`, or else the station's download found by its Climate ID in the
// inventory. Its header (with what the inventory supplies for values the file lacks)
// goes into the station's name, position and elevation, its daily records into the
// station's columns of the daily arrays and the year series, its precipitation total
// and count into the table. Sets `sta_exists`. A file that gives a Climate ID other than
// the inventory's for the station is reported in the problems log and read all the same. A file
// whose header cannot be used counts as no file: the station keeps the values of its header and
// gets area_tarnvale::kRefusedLatitude. Ends the run with a Stop when an existing file cannot be
// opened.
StationRead ReadStationYear(int station, std::int32_t year, area_tarnvale::StationTable& table,
                            const StationSources& sources, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_STATION_YEAR_H_
