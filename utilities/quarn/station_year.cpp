#include "station_year.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "climate_file.h"
#include "daily_records.h"
#include "frozen_texts.h"
#include "header_values.h"
#include "input_file.h"
#include "stop.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;

// The file to read for a station whose classic file `classic` is missing: its one
// download in the working directory, or none (several are reported and none is used).
std::string FindDownload(const std::string& classic, const station_inventory::Station* entry,
                         std::int32_t year, const StationSources& sources, ProblemLog& problems) {
  if (entry == nullptr || entry->climate_id.empty()) return {};
  const std::vector<std::string> found = sources.downloads.Find(entry->climate_id, year);
  if (found.size() == 1) return found.front();
  if (found.size() > 1) {
    std::string line = classic + " is missing and " + std::to_string(found.size()) +
                       " downloads have Climate ID " + entry->climate_id + ":";
    for (const std::string& name : found) line += " " + name;
    problems.Report(ProblemLog::Kind::kOther, line + "; none of them is read");
  }
  return {};
}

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

// Puts the values a header gave into the station's entries; the others keep theirs.
void TakeHeader(const ClimateHeader& header, int station, StationTable& table) {
  if (header.name) table.gname[station] = *header.name;
  if (header.latitude) table.ysta[station] = *header.latitude;
  if (header.longitude) table.xsta[station] = *header.longitude;
  if (header.elevation) table.elv[station] = *header.elevation;
}

// Why the records of a file are not read, or nullptr when they are: a file without
// column titles has no records; one that does not give the station's position is not
// a station file of a layout read here, and its records would be placed nowhere.
const char* Refusal(const ClimateHeader& header) {
  if (!header.records_follow) return ": no \"Date/Time\" line, so no daily records were read";
  const bool latitude = header.latitude_line || header.latitude;
  const bool longitude = header.longitude_line || header.longitude;
  if (latitude && longitude) return nullptr;
  return header.layout == RecordLayout::kClassic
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

StationRead ReadStationYear(int station, std::int32_t year, StationTable& table,
                            const StationSources& sources, RunContext& run) {
  RunLogs& logs = run.logs;
  const station_inventory::Station* entry =
      sources.inventory ? sources.inventory->Find(table.stanum[station]) : nullptr;
  std::string name(table.fln[station].trimmed());
  logs.info.WriteLine("");
  bool exists = FileExists(name);
  if (!exists) {
    if (std::string download = FindDownload(name, entry, year, sources, logs.problems);
        !download.empty()) {
      name = std::move(download);
      table.fln[station] = name;
      exists = true;
    }
  }
  table.sta_exists[station] = exists;
  if (exists) {
    logs.Info(FreeFormatLine() << "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    logs.Info(FreeFormatLine() << "Processing file:" << name);
    logs.info.WriteLine("");
  } else {
    run.console.Line(FreeFormatLine() << std::string_view(name).substr(0, 20) << "not found");
  }
  logs.Info(FreeFormatLine() << exists << ">" << name);
  if (!exists) return {};

  InputFile file;
  if (const int error = file.Open(name); error != 0) {
    run.console.Warning(FreeFormatLine() << "problems opening file:" << name);
    throw Stop(frozen::kClimateFileUnopenable,
               name + " in " + std::filesystem::current_path().string() +
                   " exists but cannot be read: " + std::strerror(error));
  }
  run.console.Line(FreeFormatLine() << "Processing " << name);
  ClimateHeader header = ReadClimateHeader(file, name, logs.problems);
  if (entry != nullptr) CheckClimateId(header, *entry, name, logs.problems);
  if (entry != nullptr && header.records_follow) SupplyFromInventory(header, *entry, name, logs);
  TakeHeader(header, station, table);
  if (const char* refusal = Refusal(header)) {
    logs.Info(FreeFormatLine() << "No data found in file" << std::string_view(name).substr(0, 25));
    logs.Info(FreeFormatLine() << "n=" << station + 1 << " Finished reading header");
    logs.problems.Report(ProblemLog::Kind::kRefusedFile, name + refusal);
    table.ysta[station] = area_tarnvale::kRefusedLatitude;
    table.sta_exists[station] = false;
    return {.file = name};
  }
  logs.Info(FreeFormatLine() << "n=" << station + 1 << " Finished reading header");
  if (header.layout == RecordLayout::kToday && !header.elevation) {
    const std::string where =
        sources.inventory == nullptr
            ? "there is no station inventory"
            : "the station inventory has none for station " + std::to_string(table.stanum[station]);
    logs.problems.Report(ProblemLog::Kind::kOther,
                         name + ": the file gives no elevation and " + where +
                             ", so the station keeps the elevation it had");
  }

  RecordsRead read =
      ReadDailyRecords(file, header.layout, year,
                       {table.daily_max.column(station), table.daily_min.column(station),
                        table.outarray.column(station)});
  if (read.ignored > 0) {
    logs.Info(FreeFormatLine() << name << ":" << read.ignored << "records after day"
                               << area_tarnvale::kMaxDays << "ignored");
  }
  read.dates.Report(name, logs.problems);
  table.sta_precip_sum[station] = read.precip_total;
  table.sum_count[station] = read.precip_days;
  return {read.days, read.precip_days > 0, name};
}

}  // namespace quarn
