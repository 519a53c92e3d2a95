// Fuzz target: a whole climate file through the converter's file reader, header reader
// (classic or today's layout) and daily-record reader, as the station pass reads one
// station's file: the input is the file's content (read from an in-memory file), the
// header is read, and when records follow they are read into the day columns of a
// one-station table, created once like the converter's. The problems log is never
// opened, so what the readers report is dropped.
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
#include "problem_log.h"

namespace {

using area_tarnvale::kMaxDays;
using fuzz_support::Check;

int memory_file = -1;  // the in-memory file that holds each input in turn
area_tarnvale::StationTable* table = nullptr;
quarn::ProblemLog* problems = nullptr;  // never opened: the problem lines are dropped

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

void CheckHeader(const quarn::ClimateHeader& header) {
  Check((!header.latitude || std::isfinite(*header.latitude)) &&
            (!header.longitude || std::isfinite(*header.longitude)) &&
            (!header.elevation || std::isfinite(*header.elevation)),
        "the header gives finite coordinates");
  Check(!header.name || !header.name->trimmed().empty(), "a station name is never empty");
  Check(!header.climate_id || (!header.climate_id->empty() && header.climate_id->front() != ' ' &&
                               header.climate_id->back() != ' '),
        "a Climate ID is never empty and has no blanks around it");
}

void CheckRecords(const area_tarnvale::StationTable& days, const quarn::RecordsRead& read) {
  Check(read.days >= 0 && read.days <= kMaxDays, "a file gives at most a year of days");
  std::int32_t accepted = 0;
  for (int d = 0; d < read.days; ++d) {
    Check(std::isfinite(days.daily_max(d, 0)) && std::isfinite(days.daily_min(d, 0)) &&
              std::isfinite(days.daily_precip(d, 0)),
          "stored daily values are finite");
    if (days.daily_precip(d, 0) >= 0.0f) ++accepted;
  }
  Check(read.precip_days == accepted, "the count is the number of accepted precipitation days");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  memory_file = ::memfd_create("climate_file", MFD_CLOEXEC);
  if (memory_file < 0) std::abort();
  table = new area_tarnvale::StationTable({707});
  problems = new quarn::ProblemLog;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteMemoryFile(fuzz_support::AsText(data, size));

  quarn::InputFile file;
  if (file.Open("/proc/self/fd/" + std::to_string(memory_file)) != 0) std::abort();
  const quarn::ClimateHeader header = quarn::ReadClimateHeader(file, "sta_707_2013.csv", *problems);
  CheckHeader(header);
  if (!header.records_follow) return 0;
  const int first_record_line = file.line_number() + 1;
  const quarn::RecordsRead read =
      quarn::ReadDailyRecords(file, header.layout, 2013, quarn::DayColumnsOf(*table, 0));
  CheckRecords(*table, read);
  Check(read.dates.misplaced() + read.dates.unreadable() <= read.days + read.ignored,
        "only records can be off their day or unreadable");
  Check(read.days + read.ignored <= file.line_number() - first_record_line + 1,
        "every record is a line of the file");
  return 0;
}
