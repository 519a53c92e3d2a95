/*
 * Writes two independent yearly outputs from the results of the station pass. The precipitation
 * totals become one line in the summary log, which the caller supplies through RunLogs, while the
 * station locations go to a file that is opened, filled and closed within one call.
 */
#include "summaries.h"

#include <cstring>
#include <string>

#include "frozen_texts.h"
#include "output_names.h"
#include "stop.h"
#include "text_format/fixed_field.h"

namespace quarn {

using text_format::AppendFixed;
using text_format::AppendInteger;
using text_format::FreeFormatLine;

void WritePrecipitationSummary(std::span<const StationRead> stations, std::int32_t year,
                               RunLogs& logs) {
  std::string line = "sum";
  AppendInteger(line, year, 5);
  for (const StationRead& station : stations) {
    // Stations without records still get a 0.00 field, so a value's position on the line tells its
    // station. With 364 accepted days the total is also 0.00; with 365 it is printed, even in a
    // leap year.
    const float total =
        station.records ? ReportedTotal(station.records->precip_total, station.records->precip_days)
                        : 0.0f;
    AppendFixed(line, total, 10, 2);
  }
  logs.summary.WriteLine(line);
}

void WriteStationLocationFile(const area_tarnvale::StationTable& table,
                              const std::vector<bool>& sta_data_flag, std::int32_t year,
                              Console& console) {
  const std::string name = OutputNames(year).station_locations;
  files::OutputFile file;
  if (const int error = file.Open(name, files::OutputFile::Mode::kReplace); error != 0) {
    console.Warning(FreeFormatLine()
                    << "Error opening " << name << " on unit=" << kStationFileChannel);
    console.Warning(FreeFormatLine() << "ios = " << error);
    console.WarningEmpty();
    throw Stop(frozen::kStationFileUnopenable, files::WhyNotOpened(name, error));
  }
  console.Empty();
  console.Line(FreeFormatLine() << "Opened unit" << kStationFileChannel << " filename=" << name);
  std::string line;
  for (int i = 0; i < table.count(); ++i) {
    // `sta_data_flag` needs an entry for each table station. Skipped stations leave no row, but
    // the others keep their table index: with data for stations 1 and 3 only, the two rows end in
    // 1 and 3.
    if (!sta_data_flag[static_cast<std::size_t>(i)]) continue;
    line.clear();
    AppendFixed(line, table.xsta[i], 15, 3);
    AppendFixed(line, table.ysta[i], 15, 3);
    AppendInteger(line, i + 1, 5);
    file.WriteLine(line);
  }
  // The result of Close is checked so that a failed write ends the run instead of being announced
  // as a closed file.
  if (const int error = file.Close(); error != 0) {
    throw Stop("in Quarn: writing " + name + " failed: " + std::strerror(error));
  }
  console.Line(FreeFormatLine() << "closed unit" << kStationFileChannel << " filename=" << name);
}

}  // namespace quarn
