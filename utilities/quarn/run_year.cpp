#include "run_year.h"

#include <algorithm>
#include <string>
#include <vector>

#include "climate_file.h"
#include "daily_records.h"
#include "output_names.h"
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

// The station pass: every station's climate file in table order; then the days after a
// station's last record up to N become days without a record.
YearReading ReadStations(std::int32_t year_now, StationTable& table, const StationSources& sources,
                         RunContext& run) {
  YearReading year;
  year.stations.reserve(static_cast<std::size_t>(table.count()));
  for (int i = 0; i < table.count(); ++i) {
    const StationRead read = ReadStationYear(i, year_now, table, sources, run);
    year.day_count = std::max(year.day_count, read.days);
    year.precipitation_found = year.precipitation_found || read.precipitation_found;
    year.stations.push_back(read);
  }
  for (int i = 0; i < table.count(); ++i) {
    MarkDaysWithoutRecord(table, i, year.stations[static_cast<std::size_t>(i)].days,
                          year.day_count);
  }
  return year;
}

// The line a quiet run shows for a year in place of its progress lines.
void ShowYearSummary(std::int32_t year, const StationTable& table, int day_count,
                     bool precipitation_written, bool temperature_written, Console& console) {
  const auto read = std::count(table.sta_exists.begin(), table.sta_exists.end(), true);
  const YearOutputNames names = OutputNames(year);
  std::string year_text;
  text_format::AppendInteger(year_text, year, 4);
  FreeFormatLine line;
  line << year_text + ":" << static_cast<std::int64_t>(read) << "of" << table.count()
       << "climate files read," << day_count << "days; wrote";
  if (precipitation_written) line << names.precipitation;
  if (temperature_written) line << names.temperature;
  line << names.station_locations;
  console.Summary(line);
}

}  // namespace

void RunYear(std::int32_t year, StationTable& table, const StationSources& sources,
             RunContext& run) {
  Console& console = run.console;
  console.Empty();
  console.Line(FreeFormatLine() << kTildes);
  run.logs.Info(FreeFormatLine() << kTildes);
  console.Line(FreeFormatLine() << "year_now=" << year);
  run.logs.Info(FreeFormatLine() << "year_now=" << year);

  table.ResetYear();
  NameClimateFiles(table, year, run);
  const YearReading reading = ReadStations(year, table, sources, run);
  std::vector<std::string> files_read;
  files_read.reserve(reading.stations.size());
  for (const StationRead& read : reading.stations) files_read.push_back(read.file);
  ReportUnreadFiles(year, table, files_read, sources, run.logs);
  run.logs.Info(FreeFormatLine() << "station" << table.count() + 1 << "data_flag"
                                 << reading.precipitation_found << reading.day_count);
  WritePrecipitationSummary(table, year, run.logs);
  if (reading.precipitation_found) WritePrecipitationFile(table, year, reading.day_count, run);

  const TemperatureYear temperature = BuildTemperatureSeries(table, reading.day_count, run.logs);
  for (int i = 0; i < table.count(); ++i) {
    const auto s = static_cast<std::size_t>(i);
    table.sta_data_flag[i] =
        reading.stations[s].precipitation_found || temperature.morning_found[s];
  }
  // The temperature file comes whenever the year has data of either kind: a year with
  // precipitation only gets a file of markers, so that both files cover the same years.
  const bool year_has_data = reading.precipitation_found || temperature.any_found;
  if (year_has_data) {
    WriteTemperatureFile(table, year, reading.day_count, run);
  } else {
    console.Warning(FreeFormatLine() << "No data found for year " << year);
  }
  console.Empty();
  WriteStationLocationFile(table, year, console);
  ShowYearSummary(year, table, reading.day_count, reading.precipitation_found, year_has_data,
                  console);
}

}  // namespace quarn
