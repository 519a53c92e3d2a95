#include "station_year.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "climate_file.h"
#include "climate_file_name.h"
#include "daily_records.h"
#include "frozen_texts.h"
#include "header_values.h"
#include "input_file.h"
#include "stop.h"

namespace quarn {
namespace {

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

StationRead ReadStationYear(int station, std::int32_t number, std::int32_t year,
                            const DayColumns& days, const StationSources& sources,
                            RunContext& run) {
  RunLogs& logs = run.logs;
  const station_inventory::Station* entry =
      sources.inventory ? sources.inventory->Find(number) : nullptr;
  std::string name = area_tarnvale::ClimateFileName(number, year);
  logs.info.WriteLine("");
  bool exists = FileExists(name);
  if (!exists) {
    if (std::string download = FindDownload(name, entry, year, sources, logs.problems);
        !download.empty()) {
      name = std::move(download);
      exists = true;
    }
  }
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
  StationRead read;
  read.file = name;
  read.header = ReadClimateHeader(file, name, logs.problems);
  const ClimateHeader& header = read.header;
  if (entry != nullptr) CheckClimateId(header, *entry, name, logs.problems);
  if (entry != nullptr && header.records_follow) {
    SupplyFromInventory(read.header, *entry, name, logs);
  }
  read.refusal = RefusalOf(header);
  if (read.refusal != Refusal::kNone) {
    logs.Info(FreeFormatLine() << "No data found in file" << std::string_view(name).substr(0, 25));
    logs.Info(FreeFormatLine() << "n=" << station + 1 << " Finished reading header");
    logs.problems.Report(ProblemLog::Kind::kRefusedFile,
                         name + RefusalText(read.refusal, header.layout));
    return read;
  }
  logs.Info(FreeFormatLine() << "n=" << station + 1 << " Finished reading header");
  if (header.layout == RecordLayout::kToday && !header.elevation) {
    const std::string where =
        sources.inventory == nullptr
            ? "there is no station inventory"
            : "the station inventory has none for station " + std::to_string(number);
    logs.problems.Report(ProblemLog::Kind::kOther,
                         name + ": the file gives no elevation and " + where +
                             ", so the station keeps the elevation it had");
  }

  const RecordsRead& records =
      read.records.emplace(ReadDailyRecords(file, header.layout, year, days));
  if (records.ignored > 0) {
    logs.Info(FreeFormatLine() << name << ":" << records.ignored << "records after day"
                               << area_tarnvale::kMaxDays << "ignored");
  }
  records.dates.Report(name, logs.problems);
  return read;
}

}  // namespace quarn
