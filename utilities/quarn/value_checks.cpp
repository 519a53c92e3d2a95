/*
 * Checks the precipitation of a year in two passes over the stations. The first settles
 * accumulated totals, the second compares each station's zeros with its neighbours through
 * FindSuspectZeros. Values are changed in place in the table, and RecountPrecipitation brings the
 * records' total and day counts back in line after a change, so the second pass judges the figures
 * the first one left. A finding that is kept goes to the problems log, one that is acted on to the
 * info log.
 */
#include "value_checks.h"

#include <cstdio>
#include <string>

#include "missing_values.h"
#include "text_format/fixed_text.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;

// "sta_101_2004.csv (station 101, GEORGETOWN_WWTP)": how a finding names its station-year.
std::string StationText(const StationRead& read, const StationTable& table, int station) {
  return read.file + " (station " +
         std::to_string(table.stanum[static_cast<std::size_t>(station)]) + ", " +
         std::string(table.gname[static_cast<std::size_t>(station)].trimmed()) + ")";
}

std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f mm", value);
  return text;
}

void CheckAccumulations(std::int32_t year, AccumulatedChoice choice, StationTable& table,
                        int station, StationRead& read, StationChecks& checks, RunLogs& logs) {
  const std::vector<Accumulation> found = FindAccumulations(read.records->flagged);
  // Without an accumulation the station's checks keep their defaults and nothing is logged.
  if (found.empty()) return;
  checks.accumulations = static_cast<int>(found.size());
  for (const Accumulation& accumulation : found) checks.accumulation_days += accumulation.days();
  const std::span<float> precip = table.daily_precip.column(station);
  // The line is put together before ApplyAccumulations runs, because DescribeAccumulations reads
  // the column, which may be changed after that.
  const std::string line =
      StationText(read, table, station) + ": " + std::to_string(found.size()) +
      (found.size() == 1 ? " accumulated precipitation total"
                         : " accumulated precipitation totals") +
      " (a day flagged A or F holding the total of the days flagged C or L before it), " +
      (choice == AccumulatedChoice::kKeep
           ? (found.size() == 1 ? "kept on its last day" : "kept on their last day")
       : choice == AccumulatedChoice::kMissing ? "written as missing (-999.00)"
                                               : "spread in equal parts on their days") +
      ": " + DescribeAccumulations(found, read.records->flagged, precip, year);
  // The recount is needed only when the column was changed; without it the records would still
  // hold the total of the old values.
  if (ApplyAccumulations(found, read.records->flagged, choice, precip)) {
    RecountPrecipitation(precip, *read.records);
  }
  if (choice == AccumulatedChoice::kKeep) {
    logs.problems.Report(ProblemLog::Kind::kAccumulated, line);
  } else {
    logs.Info(text_format::FreeFormatLine() << line);
  }
}

// The days of the station's column that hold 0.0 flagged T: a trace fell, the gauge
// measures.
int TraceZeroDays(const StationTable& table, int station, const StationRead& read) {
  const std::span<const float> precip = table.daily_precip.column(station);
  int days = 0;
  for (const FlaggedDay& day : read.records->flagged) {
    // `day.day` counts from zero and indexes the column directly. The value is tested along with
    // the flag, so a day flagged T that holds another amount or a missing marker is not counted.
    if (day.flags.precip == 'T' && precip[static_cast<std::size_t>(day.day)] == 0.0f) ++days;
  }
  return days;
}

PrecipitationYear YearOf(const StationTable& table, int station, const StationRead& read) {
  PrecipitationYear year;
  // A station that was not read still gets an entry, with `read` unset, so that the entries keep
  // the order of the stations.
  if (!read.read()) return year;
  year.read = true;
  year.placed = true;
  year.longitude = table.xsta[static_cast<std::size_t>(station)];
  year.latitude = table.ysta[static_cast<std::size_t>(station)];
  year.value_days = read.records->precip_days;
  year.trace_days = TraceZeroDays(table, station, read);
  // Traces are taken out of the zeros, as the recount cannot tell them apart by value: 200 days of
  // 0.0 with 15 flagged T leave 185 zero days.
  year.zero_days = read.records->precip_zero_days - year.trace_days;
  year.total = read.records->precip_total;
  return year;
}

void ReportSuspectZeros(std::int32_t year, SuspectZerosChoice choice, const PrecipitationYear& seen,
                        const SuspectZeros& finding, const std::string& station, RunLogs& logs) {
  std::string line = station + ": 0.0 on ";
  // With 365 value days and 365 zeros the line says "every one of its 365"; with 360 zeros and 5
  // traces it says "360 of its 365" and names the traces after it.
  line += seen.zero_days == seen.value_days
              ? "every one of its " + std::to_string(seen.value_days)
              : std::to_string(seen.zero_days) + " of its " + std::to_string(seen.value_days);
  line += " days with a precipitation value in " + std::to_string(year);
  if (seen.trace_days > 0) line += " and a trace on " + std::to_string(seen.trace_days);
  line += " (" + Millimetres(seen.total) + " in all)";
  // Without a median to compare with, the part about neighbours is left out.
  if (finding.neighbour_median) {
    line += ", while " +
            (finding.neighbours == 1 ? std::string("its neighbour within 150 km has")
                                     : "its " + std::to_string(finding.neighbours) +
                                           " neighbours within 150 km have a median of") +
            " " + Millimetres(*finding.neighbour_median);
  }
  line += choice == SuspectZerosChoice::kKeep
              ? ": suspect zeros, kept"
              : ": suspect zeros, its precipitation written as missing (-999.00)";
  if (choice == SuspectZerosChoice::kKeep) {
    logs.problems.Report(ProblemLog::Kind::kSuspectZeros, line);
  } else {
    logs.Info(text_format::FreeFormatLine() << line);
  }
}

}  // namespace

void RecountPrecipitation(std::span<const float> precip, RecordsRead& records) {
  // The figures start from zero, so the recount can be repeated after each change of the column.
  records.precip_total = 0.0f;
  records.precip_days = 0;
  records.precip_zero_days = 0;
  for (int d = 0; d < records.days; ++d) {
    const float value = precip[static_cast<std::size_t>(d)];
    // Missing markers are negative and fall out here; 0.0 is a value and counts both as a value
    // day and as a zero day. The column must hold at least `records.days` entries.
    if (value >= 0.0f) {
      records.precip_total += value;
      ++records.precip_days;
      if (value == 0.0f) ++records.precip_zero_days;
    }
  }
}

std::vector<StationChecks> CheckPrecipitation(std::int32_t year, const ValueRules& rules,
                                              StationTable& table, std::span<StationRead> stations,
                                              RunLogs& logs) {
  std::vector<StationChecks> checks(stations.size());
  for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
    StationRead& read = stations[static_cast<std::size_t>(i)];
    // A station that was not read has no records, which CheckAccumulations uses without asking.
    if (!read.read()) continue;
    CheckAccumulations(year, rules.accumulated, table, i, read, checks[static_cast<std::size_t>(i)],
                       logs);
  }

  // A loop of its own, because a station is compared with its neighbours: the accumulations of all
  // stations must be settled before any of them is judged.
  std::vector<PrecipitationYear> years;
  years.reserve(stations.size());
  for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
    years.push_back(YearOf(table, i, stations[static_cast<std::size_t>(i)]));
  }
  // The findings are used by station index, in the order in which `years` was filled.
  const std::vector<SuspectZeros> findings = FindSuspectZeros(years);
  for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
    const auto s = static_cast<std::size_t>(i);
    if (!findings[s].suspect) continue;
    checks[s].suspect_zeros = true;
    StationRead& read = stations[s];
    ReportSuspectZeros(year, rules.suspect_zeros, years[s], findings[s],
                       StationText(read, table, i), logs);
    if (rules.suspect_zeros == SuspectZerosChoice::kMissing) {
      const std::span<float> precip = table.daily_precip.column(i);
      for (int d = 0; d < read.days(); ++d) {
        float& value = precip[static_cast<std::size_t>(d)];
        // Only values are overwritten; a day that is already missing keeps its own marker and with
        // it the reason.
        if (value >= 0.0f) value = missing_values::kUnreadable;
      }
      // Brings the records in line with the column, so the suspect zeros no longer count as days
      // with a value.
      RecountPrecipitation(precip, *read.records);
    }
  }
  return checks;
}

}  // namespace quarn
