#include "run_year.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "climate_file.h"
#include "daily_records.h"
#include "output_names.h"
#include "quality_table.h"
#include "station_year.h"
#include "summaries.h"
#include "tb0_writer.h"
#include "temperature.h"
#include "text_format/fixed_field.h"
#include "unread_files.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;

constexpr char kTildes[] = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

// What the station pass found in the year's climate files.
struct YearReading {
  std::vector<StationRead> stations;  // per station, in table order
  int day_count = 0;                  // N: the most daily records of any file
  bool precipitation_found = false;   // some station has an accepted precipitation value
};

// Keeps in the station's entries what its climate file gives for this year's columns: the
// values its header gave (those it lacks keep theirs: the start-of-year values, and the
// elevation of an earlier year), and for a refused file a latitude that tells it from a
// missing one.
void KeepHeaderValues(const StationRead& read, int station, StationTable& table) {
  if (read.file.empty()) return;
  const ClimateHeader& header = read.header;
  if (header.name) table.gname[station] = *header.name;
  if (header.latitude) table.ysta[station] = *header.latitude;
  if (header.longitude) table.xsta[station] = *header.longitude;
  if (header.elevation) table.elv[station] = *header.elevation;
  if (!read.read()) table.ysta[station] = area_tarnvale::kRefusedLatitude;
}

// The station pass: every station's climate file in table order; then the days after a
// station's last record up to N become days without a record.
YearReading ReadStations(std::int32_t year_now, StationTable& table, const StationSources& sources,
                         RunContext& run) {
  YearReading year;
  year.stations.reserve(static_cast<std::size_t>(table.count()));
  for (int i = 0; i < table.count(); ++i) {
    StationRead read =
        ReadStationYear(i, table.stanum[i], year_now, DayColumnsOf(table, i), sources, run);
    KeepHeaderValues(read, i, table);
    year.day_count = std::max(year.day_count, read.days());
    year.precipitation_found = year.precipitation_found || read.precipitation_found();
    year.stations.push_back(std::move(read));
  }
  for (int i = 0; i < table.count(); ++i) {
    MarkDaysWithoutRecord(table, i, year.stations[static_cast<std::size_t>(i)].days(),
                          year.day_count);
  }
  return year;
}

// A year of which no listed station's climate file was read gets no tb0 file; named in
// the problems log, so that a script can tell the year went missing. (An empty station
// list is reported once, on its own.)
void ReportEmptyYear(std::int32_t year, const YearReading& reading, ProblemLog& problems) {
  if (reading.stations.empty()) return;
  if (std::any_of(reading.stations.begin(), reading.stations.end(),
                  [](const StationRead& station) { return station.read(); })) {
    return;
  }
  problems.Report(ProblemLog::Kind::kEmptyYear,
                  "no climate file of " + std::to_string(year) + " was read");
}

// Names in the info log, for each column of several stations, its stations and the file
// that names it.
void NoteThreadColumns(const ThreadColumns& threads, const StationTable& table,
                       std::span<const StationRead> columns, RunLogs& logs) {
  for (int c = 0; c < threads.count(); ++c) {
    if (threads.members(c).size() < 2) continue;
    FreeFormatLine line;
    line << "column" << c + 1 << ": stations";
    for (const int station : threads.members(c))
      line << table.stanum[static_cast<std::size_t>(station)];
    const std::string& file = columns[static_cast<std::size_t>(c)].file;
    line << (file.empty() ? std::string("without a climate file") : "named by " + file);
    logs.Info(line);
  }
}

// The line a quiet run shows for a year in place of its progress lines.
void ShowYearSummary(std::int32_t year, const YearReading& reading, bool temperature_written,
                     Console& console) {
  const auto read = std::count_if(reading.stations.begin(), reading.stations.end(),
                                  [](const StationRead& station) { return station.read(); });
  std::string year_text;
  text_format::AppendInteger(year_text, year, 4);
  const YearOutputNames names = OutputNames(year_text);
  FreeFormatLine line;
  line << year_text + ":" << static_cast<std::int64_t>(read) << "of"
       << static_cast<int>(reading.stations.size()) << "climate files read," << reading.day_count
       << "days; wrote";
  if (reading.precipitation_found) line << names.precipitation;
  if (temperature_written) line << names.temperature;
  line << names.station_locations;
  console.Summary(line);
}

}  // namespace

void RunYear(std::int32_t year, StationTable& table, const StationSources& sources,
             const YearChoices& choices, RunContext& run) {
  Console& console = run.console;
  console.Empty();
  console.Line(FreeFormatLine() << kTildes);
  run.logs.Info(FreeFormatLine() << kTildes);
  console.Line(FreeFormatLine() << "year_now=" << year);
  run.logs.Info(FreeFormatLine() << "year_now=" << year);

  table.ResetYear();
  ListClimateFileNames(table.stanum, year, run);
  YearReading reading = ReadStations(year, table, sources, run);
  ReportUnreadFiles(year, table, reading.stations, sources, run.logs);
  ReportEmptyYear(year, reading, run.logs.problems);
  const std::vector<StationChecks> checks =
      CheckPrecipitation(year, choices.values, table, reading.stations, run.logs);
  reading.precipitation_found =
      std::any_of(reading.stations.begin(), reading.stations.end(),
                  [](const StationRead& station) { return station.precipitation_found(); });
  run.logs.Info(FreeFormatLine() << "station" << table.count() + 1 << "data_flag"
                                 << reading.precipitation_found << reading.day_count);

  // The year's columns: the stations of the list, or one column per thread.
  StationTable* columns = &table;
  std::span<const StationRead> column_reads = reading.stations;
  std::vector<StationRead> merged;
  std::vector<MemberYear> members;
  if (choices.threads != nullptr) {
    merged = choices.threads->Merge(table, reading.stations, year, reading.day_count, members);
    columns = &choices.threads->table();
    column_reads = merged;
    NoteThreadColumns(*choices.threads, table, merged, run.logs);
  }

  WritePrecipitationSummary(column_reads, year, run.logs);
  if (reading.precipitation_found) {
    WritePrecipitationFile(*columns, year, reading.day_count, run);
  }

  std::vector<bool> file_read(column_reads.size());
  for (std::size_t i = 0; i < file_read.size(); ++i) file_read[i] = column_reads[i].read();
  const TemperatureYear temperature =
      BuildTemperatureSeries(*columns, file_read, reading.day_count, run.logs);
  std::vector<bool> sta_data_flag(column_reads.size());
  for (std::size_t i = 0; i < sta_data_flag.size(); ++i) {
    sta_data_flag[i] = column_reads[i].precipitation_found() || temperature.morning_found[i];
  }
  // The temperature file comes whenever the year has data of either kind: a year with
  // precipitation only gets a file of markers, so that both files cover the same years.
  const bool year_has_data = reading.precipitation_found || temperature.any_found;
  if (year_has_data) {
    WriteTemperatureFile(*columns, year, reading.day_count, run);
  } else {
    console.Warning(FreeFormatLine() << "No data found for year " << year);
  }
  console.Empty();
  WriteStationLocationFile(*columns, sta_data_flag, year, console);
  WriteQualityTable({year, table, reading.stations, checks, choices.values, sources.inventory,
                     choices.threads, members});
  ShowYearSummary(year, reading, year_has_data, console);
}

}  // namespace quarn
