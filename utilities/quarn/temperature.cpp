/*
 * Turns daily minimum and maximum temperatures into a 4-hourly series and writes it as a tb0 file.
 * CheckTemperatureFolder is meant to run before any output, so that a run with nowhere to put the
 * file stops early. BuildTemperatureSeries then fills `outarray` in the station table, and
 * WriteTemperatureFile must follow it, because it writes out whatever that array holds.
 */
#include "temperature.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "curve_trace.h"
#include "frozen_texts.h"
#include "missing_values.h"
#include "output_file.h"
#include "output_names.h"
#include "stop.h"
#include "tb0_writer.h"
#include "temperature_curve.h"

namespace quarn {

void CheckTemperatureFolder(std::optional<std::int32_t> first_year) {
  const std::filesystem::path folder = std::filesystem::path(kTemperatureFolder).parent_path();
  // With an error code passed in, the file system queries return false on failure instead of
  // throwing, so the run ends through the Stop below.
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  const YearOutputNames names = first_year ? OutputNames(*first_year) : OutputNames("YYYY");
  // Tells an absent folder from a path that exists but is something else, such as a plain file, so
  // the stop gives the fitting reason.
  const bool missing = !std::filesystem::exists(folder, error);
  throw Stop(frozen::kTemperatureFileUnopenable,
             files::WhyNotOpened(names.temperature, missing ? ENOENT : ENOTDIR));
}

TemperatureYear BuildTemperatureSeries(area_tarnvale::StationTable& table,
                                       const std::vector<bool>& file_read, int day_count,
                                       RunLogs& logs) {
  // A curve fills all 6 x N steps of its station; a station without one gets kNoRecord
  // there. The steps after 6 x N are never written out.
  const int steps = area_tarnvale::kStepsPerDay * day_count;
  TemperatureYear year;
  // New entries start as false, so stations whose file was not read keep "no morning value"
  // without being touched in the loop.
  year.morning_found.resize(static_cast<std::size_t>(table.count()));
  for (int i = 0; i < table.count(); ++i) {
    if (!file_read[static_cast<std::size_t>(i)]) {
      // Without this fill the station's column would be written out with whatever it held before.
      std::fill_n(table.outarray.column(i).begin(), steps, missing_values::kNoRecord);
      continue;
    }
    CurveTrace trace(logs.math, logs.trace, i);
    const CurveFound found =
        BuildStationCurve(table.daily_min.column(i), table.daily_max.column(i), day_count,
                          table.outarray.column(i), logs.tracing ? &trace : nullptr);
    year.morning_found[static_cast<std::size_t>(i)] = found.morning;
    year.any_found = year.any_found || found.any;
  }
  return year;
}

void WriteTemperatureFile(const area_tarnvale::StationTable& table, std::int32_t year,
                          int day_count, RunContext& run) {
  run.console.Line(text_format::FreeFormatLine()
                   << kTemperatureFolder << year << kTemperatureEnding);
  const std::string name = OutputNames(year).temperature;
  run.console.Line(text_format::FreeFormatLine() << name);
  // A 4-hour step gives six lines a day, so 365 days make 6 * 365 = 2190 lines.
  WriteTb0({name,
            year,
            ":DeltaT               4",
            area_tarnvale::kStepsPerDay * day_count,
            {"dC", "float", Tb0Columns::Alignment::kLeft},
            "Opened unit=",
            "Closed unit ",
            frozen::kTemperatureFileUnopenable},
           table.outarray, table, run);
}

}  // namespace quarn
