#include "station_year.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "climate_file.h"
#include "daily_records.h"
#include "frozen_texts.h"
#include "input_file.h"
#include "stop.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;

// Puts the values a header gave into the station's entries; the others keep theirs.
void TakeHeader(const ClimateHeader& header, int station, StationTable& table) {
  if (header.name) table.gname[station] = *header.name;
  if (header.latitude) table.ysta[station] = *header.latitude;
  if (header.longitude) table.xsta[station] = *header.longitude;
  if (header.elevation) table.elv[station] = *header.elevation;
}

}  // namespace

StationRead ReadStationYear(int station, StationTable& table, RunContext& run) {
  RunLogs& logs = run.logs;
  const std::string name(table.fln[station].trimmed());
  logs.info.WriteLine("");
  const bool exists = FileExists(name);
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
  const ClimateHeader header = ScanClimateHeader(file, name, logs.problems);
  TakeHeader(header, station, table);
  // A file without column titles has no records; one whose header does not give the
  // station's position is not a station file of the layout read here: its records would
  // be placed nowhere. Both are handled as a station without data this year.
  if (header.end != ClimateHeader::End::kRecordsFollow) {
    logs.Info(FreeFormatLine() << "No data found in file" << std::string_view(name).substr(0, 25));
    logs.problems.Report(
        ProblemLog::Kind::kRefusedFile,
        name + (header.end == ClimateHeader::End::kNoColumnTitles
                    ? ": no \"Date/Time\" line, so no daily records were read"
                    : ": the header has no \"Latitude\" or no \"Longitude\" line, so its daily "
                      "records were not read"));
    table.ysta[station] = area_tarnvale::kRefusedLatitude;
    table.sta_exists[station] = false;
    return {};
  }
  logs.Info(FreeFormatLine() << "n=" << station + 1 << " Finished reading header");

  const RecordsRead read = ReadDailyRecords(
      file, {table.daily_max.column(station), table.daily_min.column(station),
             table.outarray.column(station)});
  if (read.ignored > 0) {
    logs.Info(FreeFormatLine() << name << ":" << read.ignored << "records after day"
                               << area_tarnvale::kMaxDays << "ignored");
  }
  table.sta_precip_sum[station] = read.precip_total;
  table.sum_count[station] = read.precip_days;
  return {read.days, read.precip_days > 0};
}

}  // namespace quarn
