// One climate file read from its text: the header in whichever layout, the values the
// station inventory supplies for what the file lacks, whether its daily records can be
// used, and the records into the station's day columns. The station pass hands it the
// text of the file it found on disk; nothing here touches the file system.
#ifndef TARNVALE_QUARN_CLIMATE_TEXT_H_
#define TARNVALE_QUARN_CLIMATE_TEXT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "climate_header.h"
#include "daily_records.h"
#include "run_context.h"
#include "station_inventory.h"

namespace quarn {

// Why the daily records of a climate file were not read.
enum class Refusal {
  kNone,            // they were read
  kNoColumnTitles,  // the file has no column-title line, so no records
  kNoPosition,      // the file does not give the station's latitude and longitude
};

// What one station's climate file gave this year.
struct StationRead {
  // The climate file read: the station's sta_<n>_<year>.csv, or its download found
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

// The climate file a text is of: the name its messages give, and the station and year it
// is read for.
struct StationFile {
  std::string name;
  int station = 0;          // zero-based index in the station table
  std::int32_t number = 0;  // the station's number in the station list
  std::int32_t year = 0;
  const station_inventory::Inventory* inventory = nullptr;  // none without an inventory
};

// Reads the climate file `file` from its whole `text` (as on disk: a byte-order mark and
// CR LF line ends are allowed) and its daily records into `days`. A Climate ID other than
// the inventory's for the station is reported in the problems log and the file is read
// all the same; what the header lacks is taken from the inventory and named in the info
// log; a refused file, a header value that cannot be used and records off their day are
// reported in the problems log.
StationRead ReadClimateText(std::string_view text, const StationFile& file, const DayColumns& days,
                            RunLogs& logs);

}  // namespace quarn

#endif  // TARNVALE_QUARN_CLIMATE_TEXT_H_
