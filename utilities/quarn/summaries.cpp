#include "summaries.h"

#include <cstring>
#include <string>

#include "text_format/fixed_field.h"

namespace quarn {

using text_format::AppendFixed;
using text_format::AppendInteger;
using text_format::FreeFormatLine;

void WritePrecipitationSummary(area_tarnvale::StationTable& table, const YearState& year,
                               RunLogs& logs) {
  std::string line = "sum";
  AppendInteger(line, year.year, 5);
  for (int i = 0; i < table.count(); ++i) {
    if (table.sum_count[i] < kCompleteYearDays) table.sta_precip_sum[i] = 0.0f;
    AppendFixed(line, table.sta_precip_sum[i], 10, 2);
  }
  logs.summary.WriteLine(line);
}

void WriteStationLocationFile(const area_tarnvale::StationTable& table, const YearState& year,
                              Console& console) {
  std::string name;
  AppendInteger(name, year.year, 4);
  name += "_met_stations.xyz";
  OutputFile file;
  if (const int error = file.Open(name, OutputFile::Mode::kReplace); error != 0) {
    console.Line(FreeFormatLine() << "Error opening " << name << " on unit="
                                  << kStationFileChannel);
    console.Line(FreeFormatLine() << "ios = " << error);
    console.Empty();
    throw Stop("in write_r2c @ 425");
  }
  console.Empty();
  console.Line(FreeFormatLine() << "Opened unit" << kStationFileChannel << " filename=" << name);
  std::string line;
  for (int i = 0; i < table.count(); ++i) {
    if (!table.sta_data_flag[i]) continue;
    line.clear();
    AppendFixed(line, table.xsta[i], 15, 3);
    AppendFixed(line, table.ysta[i], 15, 3);
    AppendInteger(line, i + 1, 5);
    file.WriteLine(line);
  }
  if (const int error = file.Close(); error != 0) {
    throw Stop("in Quarn: writing " + name + " failed: " + std::strerror(error));
  }
  console.Line(FreeFormatLine() << "closed unit" << kStationFileChannel << " filename=" << name);
}

}  // namespace quarn
