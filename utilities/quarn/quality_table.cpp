/*
 * Writes a year's quality table as CSV: a header line, then one row per station in the order of
 * the station table. WriteQualityTable opens the file and has Line build each row from what was
 * read, the checks and, when threads are in use, the thread data. Titles and rows are built
 * separately and share only the flag letters, so a column added, moved or dropped in one must be
 * changed in the other. A file that cannot be opened or written ends the run with a Stop.
 */
#include "quality_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "output_file.h"
#include "stop.h"

namespace quarn {
namespace {

// The flags counted per quantity, as the archive's legend uses them; any other flag is
// counted as "other".
constexpr std::string_view kPrecipFlags = "ACEFLMST";
constexpr std::string_view kTemperatureFlags = "EMNY";

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote within a quoted field is doubled, as CSV readers expect, so 5" becomes "5""".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // A small negative value such as -0.004 rounds to -0.00; the sign is dropped so that zero has
  // one spelling.
  return std::string_view(text) == "-0.00" ? "0.00" : text;
}

void AddFlagTitles(std::string& line, std::string_view quantity, std::string_view letters) {
  for (const char letter : letters) line += "," + std::string(quantity) + "_" + letter;
  line += "," + std::string(quantity) + "_other";
}

// The counts of `letters` and of the other flags among `flags` (a flag per day, 0: none).
void AddFlagCounts(std::string& line, const std::vector<char>& flags, std::string_view letters) {
  // The extra slot at the end takes flags outside the letters. For precipitation, M is at index 5
  // and a Y goes to slot 8, under the title precip_other.
  std::vector<int> counts(letters.size() + 1, 0);
  for (const char flag : flags) {
    if (flag == 0) continue;
    const std::size_t at = letters.find(flag);
    ++counts[at == std::string_view::npos ? letters.size() : at];
  }
  for (const int n : counts) line += "," + std::to_string(n);
}

void AddOverlap(std::string& line, const Overlap& overlap) {
  line += "," + std::to_string(overlap.days);
  // Without common days there is no bias or mean to show; the two commas leave both fields blank,
  // so an overlap still fills three columns.
  if (overlap.days == 0) {
    line += ",,";
    return;
  }
  line += "," + Decimal(overlap.bias) + "," + Decimal(overlap.mean_absolute);
}

std::string ClimateIdOf(const StationRead& read, const station_inventory::Station* entry) {
  // The ID in the climate file itself wins over the inventory's; with neither, the field is empty.
  if (read.header.climate_id) return *read.header.climate_id;
  return entry != nullptr ? entry->climate_id : std::string();
}

// The station's name as its column shows it; empty without a climate file.
std::string_view NameOf(const StationRead& read, const area_tarnvale::Name& name) {
  if (read.file.empty()) return {};
  std::string_view text = name.trimmed();
  // For an all-blank name the search returns npos, which std::min cuts down to the length;
  // remove_prefix must not be given more than that.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

std::string Line(const QualityYear& year, int i) {
  const auto s = static_cast<std::size_t>(i);
  const area_tarnvale::StationTable& table = year.table;
  const StationRead& read = year.stations[s];
  const StationChecks& checks = year.checks[s];
  const station_inventory::Station* entry =
      year.inventory != nullptr ? year.inventory->Find(table.stanum[s]) : nullptr;
  // With threads the column is the thread's and not the station's place in the table. Both count
  // from 0, and the row shows them from 1.
  const int column = year.threads != nullptr ? year.threads->column_of(i) : i;
  std::string line = std::to_string(column + 1) + "," + std::to_string(table.stanum[s]) + "," +
                     Field(ClimateIdOf(read, entry)) + "," + Field(NameOf(read, table.gname[s])) +
                     "," + Field(read.file);
  const int days = read.days();
  line += "," + std::to_string(days);
  const std::optional<RecordsRead>& records = read.records;
  line += "," + std::to_string(records ? records->precip_days : 0) + "," +
          std::to_string(records ? records->max_temp_days : 0) + "," +
          std::to_string(records ? records->min_temp_days : 0);
  // The flags are split by quantity because AddFlagCounts takes one list at a time. Without
  // records the lists stay empty and every count is written as 0.
  std::vector<char> precip, max_temp, min_temp;
  if (read.records) {
    for (const FlaggedDay& day : read.records->flagged) {
      precip.push_back(day.flags.precip);
      max_temp.push_back(day.flags.max_temp);
      min_temp.push_back(day.flags.min_temp);
    }
  }
  AddFlagCounts(line, precip, kPrecipFlags);
  AddFlagCounts(line, max_temp, kTemperatureFlags);
  AddFlagCounts(line, min_temp, kTemperatureFlags);
  line += "," + std::to_string(checks.accumulations) + "," +
          std::to_string(checks.accumulation_days) + "," +
          (checks.accumulations > 0 ? ChoiceName(year.rules.accumulated) : "");
  line += ",";
  if (checks.suspect_zeros) {
    line += year.rules.suspect_zeros == SuspectZerosChoice::kKeep ? "keep" : "missing";
  }
  // An empty list stands in when threads are not used, so both cases go through the code below and
  // the thread field comes out blank.
  const std::vector<std::int32_t> none;
  const std::vector<std::int32_t>& thread =
      year.threads != nullptr ? year.threads->thread_of(i) : none;
  std::string ids;
  for (const std::int32_t id : thread) ids += (ids.empty() ? "" : " ") + std::to_string(id);
  line += "," + ids;
  // The blanks stand for thread_days, next_member and the three columns of each of three overlaps,
  // 11 in all, so the row stays as wide as the header.
  if (thread.empty()) return line + ",,,,,,,,,,,";
  const MemberYear& member = year.members[s];
  line += "," + std::to_string(member.days_given) + ",";
  // A negative index means no next member. The comma just written has opened next_member, so that
  // field and the nine overlap fields stay blank.
  if (member.next < 0) return line + ",,,,,,,,,";
  // The member's next is an index into the station table, so the ID is looked up there.
  line += std::to_string(table.stanum[static_cast<std::size_t>(member.next)]);
  AddOverlap(line, member.precip);
  AddOverlap(line, member.max_temp);
  AddOverlap(line, member.min_temp);
  return line;
}

}  // namespace

std::string QualityTableName(std::int32_t year) {
  return std::to_string(year) + "_quality.csv";
}

std::string QualityTableHeader() {
  std::string line =
      "column,station_id,climate_id,name,file,days,precip_days,max_temp_days,min_temp_days";
  // These calls must keep the order and letters of the AddFlagCounts calls in Line, or counts
  // would stand under the wrong titles.
  AddFlagTitles(line, "precip", kPrecipFlags);
  AddFlagTitles(line, "max_temp", kTemperatureFlags);
  AddFlagTitles(line, "min_temp", kTemperatureFlags);
  line +=
      ",accumulations,accumulation_days,accumulated,suspect_zeros,thread,thread_days,next_member,"
      "overlap_precip_days,precip_bias,precip_mad,overlap_max_temp_days,max_temp_bias,"
      "max_temp_mad,overlap_min_temp_days,min_temp_bias,min_temp_mad";
  return line;
}

void WriteQualityTable(const QualityYear& year) {
  const std::string name = QualityTableName(year.year);
  files::OutputFile file;
  if (const int error = file.Open(name, files::OutputFile::Mode::kReplace); error != 0) {
    throw Stop("in Quarn: " + files::WhyNotOpened(name, error));
  }
  file.WriteLine(QualityTableHeader());
  for (int i = 0; i < year.table.count(); ++i) file.WriteLine(Line(year, i));
  // The lines are written without a check, so a failed write shows only here; leaving the close to
  // the destructor would lose the error.
  if (const int error = file.Close(); error != 0) {
    throw Stop("in Quarn: writing " + name + " failed: " + std::strerror(error));
  }
}

}  // namespace quarn
