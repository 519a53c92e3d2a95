// Fuzz target: a whole climate file through the converter's file reader, header scan and
// daily-record reader, as the station pass reads one station's file: the input is the
// file's content (read from an in-memory file), the header is scanned up to its
// "Date/Time" line, and when the header gives a position the records are read into a
// one-station table. The table and the logs are created once, like the converter's (the
// logs are never opened, so what the stages log is dropped); the station gets its
// start-of-year values before each input.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "climate_file.h"
#include "daily_records.h"
#include "fuzz_support.h"
#include "input_file.h"
#include "run_context.h"

namespace {

using area_tarnvale::kMaxDays;
using fuzz_support::Check;

int memory_file = -1;  // the in-memory file that holds each input in turn
area_tarnvale::StationTable* table = nullptr;
quarn::RunLogs* logs = nullptr;  // never opened: what the stages log is dropped

// The start-of-year state of the table's one station.
void ResetStation(area_tarnvale::StationTable& t) {
  t.fln[0] = "sta_707_2013.csv";
  t.gname[0] = "  no_data";
  t.xsta[0] = 0.0f;
  t.ysta[0] = -89.9f;
  t.elv[0] = 0.0f;
  t.sta_exists[0] = true;
  t.sta_data_flag[0] = false;
  t.sta_precip_sum[0] = 0.0f;
  t.sum_count[0] = 0;
}

void WriteMemoryFile(std::string_view content) {
  if (::ftruncate(memory_file, 0) != 0) std::abort();
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::pwrite(memory_file, content.data() + written, content.size() - written,
                               static_cast<off_t>(written));
    if (n <= 0) std::abort();
    written += static_cast<std::size_t>(n);
  }
}

void CheckHeader(const area_tarnvale::StationTable& table) {
  Check(std::isfinite(table.xsta[0]) && std::isfinite(table.ysta[0]) && std::isfinite(table.elv[0]),
        "the header gives finite coordinates");
  Check(!table.gname[0].trimmed().empty(), "a station always has a name");
}

void CheckRecords(const area_tarnvale::StationTable& table, const quarn::YearState& year,
                  int days) {
  Check(days >= 0 && days <= kMaxDays, "a file gives at most a year of days");
  Check(year.day_count == days, "the year's day count is the file's");
  std::int32_t accepted = 0;
  for (int d = 0; d < days; ++d) {
    Check(std::isfinite(table.daily_max(d, 0)) && std::isfinite(table.daily_min(d, 0)) &&
              std::isfinite(table.outarray(d, 0)),
          "stored daily values are finite");
    if (table.outarray(d, 0) >= 0.0f) ++accepted;
  }
  Check(table.sum_count[0] == accepted, "the count is the number of accepted precipitation days");
  Check(table.sta_data_flag[0] == (accepted > 0) && year.data_found == (accepted > 0),
        "the data flags say whether a precipitation value was accepted");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  memory_file = ::memfd_create("climate_file", MFD_CLOEXEC);
  if (memory_file < 0) std::abort();
  table = new area_tarnvale::StationTable({707});
  logs = new quarn::RunLogs;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteMemoryFile(fuzz_support::AsText(data, size));

  quarn::InputFile file;
  if (file.Open("/proc/self/fd/" + std::to_string(memory_file)) != 0) std::abort();
  ResetStation(*table);
  quarn::YearState year;
  year.year = 2013;

  const quarn::HeaderEnd end = quarn::ScanClimateHeader(file, 0, *table, *logs);
  CheckHeader(*table);
  if (end != quarn::HeaderEnd::kRecordsFollow) return 0;
  const int days = quarn::ReadDailyRecords(file, 0, *table, year, *logs);
  CheckRecords(*table, year, days);
  return 0;
}
