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
#include "run_context.h"
#include "station_list.h"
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
    throw Stop("Warning: error with allocation of outarray ");
  } catch (const std::bad_alloc&) {
    throw Stop("Warning: error with allocation of area12a arrays in vorm9");
  }
}

// The start-of-year values of every station. The days of the year series and of the
// daily arrays are set when the year's day count is known (MarkDaysWithoutRecord).
void ResetYear(StationTable& table) {
  for (int i = 0; i < table.count(); ++i) {
    table.columnunits[i] = "        mm";
    table.columntype[i] = "     float";
    table.gname[i] = "  no_data";
    table.xsta[i] = 0.0f;
    table.ysta[i] = -89.9f;
    table.sta_precip_sum[i] = 0.0f;
    table.sum_count[i] = 0;
    table.sta_data_flag[i] = false;
  }
}

void RunYear(std::int32_t year_now, StationTable& table, const HeaderConstants& constants,
             Console& console, RunLogs& logs) {
  console.Empty();
  console.Line(FreeFormatLine() << kTildes);
  logs.Info(FreeFormatLine() << kTildes);
  console.Line(FreeFormatLine() << "year_now=" << year_now);
  logs.Info(FreeFormatLine() << "year_now=" << year_now);

  YearState year;
  year.year = year_now;
  ResetYear(table);
  NameClimateFiles(table, year, console, logs);
  std::vector<int> days_read(static_cast<std::size_t>(table.count()));
  for (int i = 0; i < table.count(); ++i) {
    days_read[i] = ReadStationYear(i, table, year, console, logs);
  }
  for (int i = 0; i < table.count(); ++i) MarkDaysWithoutRecord(table, i, days_read[i], year);
  logs.Info(FreeFormatLine() << "station" << table.count() + 1 << "data_flag" << year.data_found
                             << year.day_count);
  WritePrecipitationSummary(table, year, logs);

  if (year.data_found) WritePrecipitationFile(table, constants, year, console, logs);
  RunTemperaturePhase(table, constants, year, console, logs);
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
  Console console;
  ShowBanner(console);
  const HeaderConstants constants;

  RunLogs logs;
  OpenLog(logs.info, "Quarn_info.txt");
  OpenLog(logs.summary, "sta_precip_sum.txt");
  OpenLog(logs.problems, "Quarn_problems reading.txt");
  OpenLog(logs.math, "math_output.txt");

  StationTable table = CreateStationTable(ReadStationList(console, logs));

  OpenLog(logs.trace, "temp.txt");
  console.Line(FreeFormatLine() << "enter the start year:");
  console.Flush();
  const std::int32_t start_year = ReadYear(input, "start year");
  console.Line(FreeFormatLine() << "enter the last year");
  console.Flush();
  const std::int32_t end_year = ReadYear(input, "last year");

  for (std::int32_t year = start_year; year <= end_year; ++year) {
    RunYear(year, table, constants, console, logs);
  }

  ShowBanner(console);
  console.Flush();
  return CloseLogs(logs);
}

}  // namespace quarn
