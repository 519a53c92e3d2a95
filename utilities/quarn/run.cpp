#include "run.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "area_tarnvale.h"
#include "banner.h"
#include "climate_file.h"
#include "daily_records.h"
#include "frozen_texts.h"
#include "run_context.h"
#include "station_list.h"
#include "station_year.h"
#include "stop.h"
#include "summaries.h"
#include "tb0_writer.h"
#include "temperature.h"
#include "text_format/free_format_reader.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;
using text_format::FreeFormatReader;

constexpr char kTildes[] = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

void OpenLog(OutputFile& log, const char* name) {
  if (const int error = log.Open(name, OutputFile::Mode::kRewriteOnFirstWrite); error != 0) {
    std::cerr << "warning: cannot open " << name << " (" << std::strerror(error)
              << "); its lines are lost\n";
  }
}

// Reads one year at a prompt: the first value of the next non-empty line, which must be a
// whole number that fits the four columns of the file names.
std::int32_t ReadYear(std::istream& input, const char* which) {
  FreeFormatReader reader("", [&input](std::string& line) {
    if (!std::getline(input, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  });
  std::int32_t year = 0;
  switch (reader.ReadInteger(year)) {
    case FreeFormatReader::Status::kStored:
      if (year < -999 || year > 9999) {
        throw Stop(std::string("in Quarn: the ") + which + " " + std::to_string(year) +
                   " does not fit the four digits of the file names");
      }
      return year;
    case FreeFormatReader::Status::kEnd:
      throw Stop(std::string("in Quarn: the input ended before the ") + which + " was given");
    default:
      throw Stop(std::string("in Quarn: the ") + which + " \"" + std::string(reader.value()) +
                 "\" is not a whole number");
  }
}

StationTable CreateStationTable(std::vector<std::int32_t> numbers) {
  try {
    return StationTable(std::move(numbers));
  } catch (const area_tarnvale::SeriesArray::AllocationError&) {
    throw Stop(frozen::kSeriesArrays);
  } catch (const std::bad_alloc&) {
    throw Stop(frozen::kStationArrays);
  }
}

// What the station pass found in the year's climate files.
struct YearReading {
  std::vector<StationRead> stations;  // per station, in table order
  int day_count = 0;                  // N: the most daily records of any file
  bool precipitation_found = false;   // some station has an accepted precipitation value
};

// The station pass: every station's climate file in table order; then the days after a
// station's last record up to N become days without a record.
YearReading ReadStations(StationTable& table, RunContext& run) {
  YearReading year;
  year.stations.reserve(static_cast<std::size_t>(table.count()));
  for (int i = 0; i < table.count(); ++i) {
    const StationRead read = ReadStationYear(i, table, run);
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

void RunYear(std::int32_t year, StationTable& table, RunContext& run) {
  Console& console = run.console;
  console.Empty();
  console.Line(FreeFormatLine() << kTildes);
  run.logs.Info(FreeFormatLine() << kTildes);
  console.Line(FreeFormatLine() << "year_now=" << year);
  run.logs.Info(FreeFormatLine() << "year_now=" << year);

  table.ResetYear();
  NameClimateFiles(table, year, run);
  const YearReading reading = ReadStations(table, run);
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
  if (reading.precipitation_found || temperature.any_found) {
    WriteTemperatureFile(table, year, reading.day_count, run);
  } else {
    console.Line(FreeFormatLine() << "No data found for year " << year);
  }
  console.Empty();
  WriteStationLocationFile(table, year, console);
}

// Closes the logs; a log that lost lines to a write error fails the run.
int CloseLogs(RunLogs& logs) {
  const struct {
    OutputFile* file;
    const char* name;
  } all[] = {{&logs.info, "Quarn_info.txt"},
             {&logs.summary, "sta_precip_sum.txt"},
             {&logs.problems, "Quarn_problems reading.txt"},
             {&logs.math, "math_output.txt"},
             {&logs.trace, "temp.txt"}};
  int status = 0;
  for (const auto& log : all) {
    if (const int error = log.file->Close(); error != 0) {
      std::cerr << "in Quarn: writing " << log.name << " failed: " << std::strerror(error) << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace

int Run(std::istream& input) {
  RunContext run;
  ShowBanner(run.console);

  OpenLog(run.logs.info, "Quarn_info.txt");
  OpenLog(run.logs.summary, "sta_precip_sum.txt");
  OpenLog(run.logs.problems, "Quarn_problems reading.txt");
  OpenLog(run.logs.math, "math_output.txt");

  StationTable table = CreateStationTable(ReadStationList(run));

  OpenLog(run.logs.trace, "temp.txt");
  run.console.Line(FreeFormatLine() << "enter the start year:");
  run.console.Flush();
  const std::int32_t start_year = ReadYear(input, "start year");
  run.console.Line(FreeFormatLine() << "enter the last year");
  run.console.Flush();
  const std::int32_t end_year = ReadYear(input, "last year");

  for (std::int32_t year = start_year; year <= end_year; ++year) RunYear(year, table, run);

  ShowBanner(run.console);
  run.console.Flush();
  return CloseLogs(run.logs);
}

}  // namespace quarn
