// The station pass of a year: for one station, which climate file it has (its classic
// file, or its download found through the inventory), read whole from disk and handed to
// ReadClimateText (climate_text.h). What the file gave is returned; the caller decides
// what the station table keeps of it.
#ifndef TARNVALE_QUARN_STATION_YEAR_H_
#define TARNVALE_QUARN_STATION_YEAR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "climate_text.h"
#include "daily_records.h"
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

// Reads the climate file of station `station` (zero-based table index), numbered
// `number` in the station list, for `year`, if there is one: the file named by
// area_tarnvale::ClimateFileName, or else the station's download found by its Climate
// ID in the inventory. Its daily records go into `days`. A file that gives a Climate ID
// other than the inventory's for the station is reported in the problems log and read
// all the same; a refused file is reported there with the reason. Ends the run with a
// Stop when an existing file cannot be opened.
StationRead ReadStationYear(int station, std::int32_t number, std::int32_t year,
                            const DayColumns& days, const StationSources& sources, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_STATION_YEAR_H_
