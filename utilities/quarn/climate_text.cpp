#include "climate_text.h"

#include <string>

#include "climate_file.h"
#include "header_values.h"
#include "text_format/text_lines.h"

namespace quarn {
namespace {

using text_format::FreeFormatLine;

// Fills the values the file lacks from the station's inventory entry, naming each one
// in the info log.
void SupplyFromInventory(ClimateHeader& header, const station_inventory::Station& entry,
                         const std::string& name, RunLogs& logs) {
  const auto supply = [&](std::optional<float>& value, const std::optional<float>& from,
                          const char* what) {
    if (value || !from) return;
    value = from;
    logs.Info(FreeFormatLine() << name << ":" << what << *from << "from the station inventory");
  };
  if (!header.name || *header.name == area_tarnvale::kNoName) {
    if (const auto from = StationName(entry.name)) {
      header.name = from;
      logs.Info(FreeFormatLine() << name << ": station name" << from->trimmed()
                                 << "from the station inventory");
    }
  }
  supply(header.latitude, entry.latitude, "latitude");
  supply(header.longitude, entry.longitude, "longitude");
  supply(header.elevation, entry.elevation, "elevation");
}

// Why the records of a file are not read: a file without column titles has no records;
// one that does not give the station's position is not a station file of a layout read
// here, and its records would be placed nowhere.
Refusal RefusalOf(const ClimateHeader& header) {
  if (!header.records_follow) return Refusal::kNoColumnTitles;
  const bool latitude = header.latitude_line || header.latitude;
  const bool longitude = header.longitude_line || header.longitude;
  return latitude && longitude ? Refusal::kNone : Refusal::kNoPosition;
}

// The problems-log text after the file name for a refused file.
const char* RefusalText(Refusal refusal, RecordLayout layout) {
  if (refusal == Refusal::kNoColumnTitles) {
    return ": no \"Date/Time\" line, so no daily records were read";
  }
  return layout == RecordLayout::kClassic
             ? ": the header has no \"Latitude\" or no \"Longitude\" line, so its daily "
               "records were not read"
             : ": no record gives the station's longitude and latitude, so no daily records "
               "were read";
}

// Reports a file whose own Climate ID is not the one the inventory gives its station: a
// file saved under another station's number, whose records would fill this station's
// column.
void CheckClimateId(const ClimateHeader& header, const station_inventory::Station& entry,
                    const std::string& name, ProblemLog& problems) {
  if (!header.climate_id || entry.climate_id.empty() || *header.climate_id == entry.climate_id) {
    return;
  }
  problems.Report(ProblemLog::Kind::kOtherStation,
                  name + " gives Climate ID " + *header.climate_id + ", but station " +
                      std::to_string(entry.station_id) + " is " + entry.name + ", Climate ID " +
                      entry.climate_id + ", in the station inventory");
}

}  // namespace

StationRead ReadClimateText(std::string_view text, const StationFile& file, const DayColumns& days,
                            RunLogs& logs) {
  const std::string& name = file.name;
  const station_inventory::Station* entry =
      file.inventory ? file.inventory->Find(file.number) : nullptr;
  text_format::TextLines lines(text);
  StationRead read;
  read.file = name;
  read.header = ReadClimateHeader(lines, name, logs.problems);
  const ClimateHeader& header = read.header;
  if (entry != nullptr) CheckClimateId(header, *entry, name, logs.problems);
  if (entry != nullptr && header.records_follow) {
    SupplyFromInventory(read.header, *entry, name, logs);
  }
  read.refusal = RefusalOf(header);
  if (read.refusal != Refusal::kNone) {
    logs.Info(FreeFormatLine() << "No data found in file" << std::string_view(name).substr(0, 25));
    logs.Info(FreeFormatLine() << "n=" << file.station + 1 << " Finished reading header");
    logs.problems.Report(ProblemLog::Kind::kRefusedFile,
                         name + RefusalText(read.refusal, header.layout));
    return read;
  }
  logs.Info(FreeFormatLine() << "n=" << file.station + 1 << " Finished reading header");
  if (header.layout == RecordLayout::kToday && !header.elevation) {
    const std::string where =
        file.inventory == nullptr
            ? "there is no station inventory"
            : "the station inventory has none for station " + std::to_string(file.number);
    logs.problems.Report(ProblemLog::Kind::kOther,
                         name + ": the file gives no elevation and " + where +
                             ", so the station keeps the elevation it had");
  }

  const RecordsRead& records =
      read.records.emplace(ReadDailyRecords(lines, header.layout, file.year, days));
  if (records.ignored > 0) {
    logs.Info(FreeFormatLine() << name << ":" << records.ignored << "records after day"
                               << area_tarnvale::kMaxDays << "ignored");
  }
  records.dates.Report(name, logs.problems);
  return read;
}

}  // namespace quarn
