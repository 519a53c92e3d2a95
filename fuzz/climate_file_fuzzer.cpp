// Fuzz target: a whole climate file through the converter's reader of a climate file's
// text (ReadClimateText: header in either layout, the inventory's values, the refusal,
// the daily records), as the station pass reads one station's file once it has read the
// file whole. Each input is read twice into the day columns of a one-station table,
// created once like the converter's: without a station inventory, and with one that
// holds the station with a name, position, elevation and Climate ID. The logs are never
// opened, so what the reader reports is dropped.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "area_tarnvale.h"
#include "climate_text.h"
#include "daily_records.h"
#include "fuzz_support.h"
#include "run_context.h"
#include "station_inventory.h"

namespace {

using area_tarnvale::kMaxDays;
using fuzz_support::Check;

constexpr std::int32_t kNumber = 707;
constexpr std::int32_t kYear = 2013;

area_tarnvale::StationTable* table = nullptr;
station_inventory::Inventory* inventory = nullptr;  // station 707 only
quarn::RunLogs* logs = nullptr;                     // never opened: every line is dropped

// The lines of `text` at most: every line feed ends one, and a last line may lack it.
int MostLines(std::string_view text) {
  int feeds = 0;
  for (const char c : text) feeds += c == '\n' ? 1 : 0;
  return feeds + (text.empty() || text.back() == '\n' ? 0 : 1);
}

void CheckHeader(const quarn::ClimateHeader& header) {
  Check((!header.latitude || std::isfinite(*header.latitude)) &&
            (!header.longitude || std::isfinite(*header.longitude)) &&
            (!header.elevation || std::isfinite(*header.elevation)),
        "the header gives finite coordinates");
  Check(!header.name || !header.name->trimmed().empty(), "a station name is never empty");
  Check(!header.climate_id || (!header.climate_id->empty() && header.climate_id->front() != ' ' &&
                               header.climate_id->back() != ' '),
        "a Climate ID is never empty and has no blanks around it");
}

void CheckRecords(const area_tarnvale::StationTable& days, const quarn::RecordsRead& read) {
  Check(read.days >= 0 && read.days <= kMaxDays, "a file gives at most a year of days");
  std::int32_t accepted = 0;
  for (int d = 0; d < read.days; ++d) {
    Check(std::isfinite(days.daily_max(d, 0)) && std::isfinite(days.daily_min(d, 0)) &&
              std::isfinite(days.daily_precip(d, 0)),
          "stored daily values are finite");
    if (days.daily_precip(d, 0) >= 0.0f) ++accepted;
  }
  Check(read.precip_days == accepted, "the count is the number of accepted precipitation days");
  Check(read.dates.misplaced() + read.dates.unreadable() <= read.days + read.ignored,
        "only records can be off their day or unreadable");
}

// Reads `text` as the climate file of station 707 in 2013 and checks what it gave.
quarn::StationRead ReadAndCheck(std::string_view text, const station_inventory::Inventory* with) {
  const quarn::StationRead read = quarn::ReadClimateText(
      text, {"sta_707_2013.csv", 0, kNumber, kYear, with}, quarn::DayColumnsOf(*table, 0), *logs);
  const quarn::ClimateHeader& header = read.header;
  CheckHeader(header);
  Check((read.refusal == quarn::Refusal::kNoColumnTitles) == !header.records_follow,
        "a file is refused for its column titles exactly when it has none");
  Check(read.read() == (read.refusal == quarn::Refusal::kNone),
        "the records are read exactly when the file is not refused");
  if (read.read()) {
    CheckRecords(*table, *read.records);
    // The column titles are a line of the file too.
    Check(read.records->days + read.records->ignored <= MostLines(text) - 1,
          "every record is a line of the file");
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  table = new area_tarnvale::StationTable({kNumber});
  inventory = new station_inventory::Inventory;
  inventory->Add({.name = "TORONTO CITY",
                  .province = "ONTARIO",
                  .climate_id = "6158355",
                  .station_id = kNumber,
                  .latitude = 43.67f,
                  .longitude = -79.40f,
                  .elevation = 113.0f});
  logs = new quarn::RunLogs;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  const quarn::StationRead alone = ReadAndCheck(text, nullptr);
  const quarn::StationRead supplied = ReadAndCheck(text, inventory);
  Check(supplied.header.records_follow == alone.header.records_follow,
        "the inventory does not change where the records begin");
  if (supplied.header.records_follow) {
    const quarn::ClimateHeader& header = supplied.header;
    Check(header.name && header.latitude && header.longitude && header.elevation,
          "the inventory supplies every value the file lacks");
    Check(supplied.read(), "a file with column titles is read when the inventory has a position");
    if (alone.read()) {
      Check(supplied.days() == alone.days(), "the inventory does not change the records");
    }
  }
  return 0;
}
