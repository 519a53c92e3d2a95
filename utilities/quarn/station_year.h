// The station pass of a year: for one station, whether it has a climate file, what the
// file's header gives, and its daily records into the station's day columns. What it
// found is returned; the caller decides what the station table keeps of it.
#ifndef TARNVALE_QUARN_STATION_YEAR_H_
#define TARNVALE_QUARN_STATION_YEAR_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "climate_header.h"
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

// Why the daily records of a climate file were not read.
enum class Refusal {
  kNone,            // they were read
  kNoColumnTitles,  // the file has no column-title line, so no records
  kNoPosition,      // the file does not give the station's latitude and longitude
};

// What one station's climate file gave this year.
struct StationRead {
  // The climate file opened: the station's sta_<n>_<year>.csv, or its download found
  // through the inventory; empty when the station has none.
  std::string file;
  Refusal refusal = Refusal::kNone;
  // The values the header gave, with what the inventory supplied for those it lacks.
  ClimateHeader header;
  // What the daily records gave: days, precipitation total and days, the date check;
  // nothing when they were not read (no file, or a refused one).
  std::optional<RecordsRead> records;

  // True when the station's daily records of the year were read.
  bool read() const { return records.has_value(); }
  // The daily records stored: days 1 to days() of the station's columns.
  int days() const { return records ? records->days : 0; }
  // True when some day has an accepted precipitation value.
  bool precipitation_found() const { return records && records->precip_days > 0; }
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
