/*
 * Turns the stations of a thread into one column of the year's table, so that a place keeps one
 * series across a change of Station ID. LoadStationThreads and CheckThreadOrder end the run on a
 * thread that cannot be used; the ThreadColumns constructor then settles once which stations share
 * a column, in an order that holds for the whole run. Merge refills the table for each year: it
 * picks the station that names the column, joins the days, compares neighbouring members and sums
 * up the result. ColumnRead sums the joined precipitation, so it has to follow JoinDays.
 */
#include "thread_columns.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "input_file.h"
#include "missing_values.h"
#include "stop.h"
#include "text_format/text_lines.h"
#include "value_checks.h"

namespace quarn {
namespace {

using area_tarnvale::SeriesArray;
using area_tarnvale::StationTable;

// The station numbers of the list in the working directory, read without a word: the
// run reads the list again, and says what it holds, once the logs are open.
std::unordered_set<std::int32_t> ListedNumbers() {
  std::string text;
  // A list that cannot be read gives the empty set, and LoadStationThreads then refuses the first
  // Station ID it meets.
  if (ReadWholeFile(kStationListName, text)) return {};
  text_format::TextLines lines(text);
  StationLineReader reader;
  std::unordered_set<std::int32_t> numbers;
  std::string_view raw;
  while (lines.NextLine(raw)) {
    const StationLineReader::Line line = reader.Take(raw);
    // Lines of the other kinds are passed over without a message here.
    if (line.kind == StationLineReader::Line::Kind::kNewStation) numbers.insert(line.number);
  }
  return numbers;
}

// Per column, the table indices of its stations: a thread's in thread order (oldest
// first), at the place of its first station in the list.
std::vector<std::vector<int>> ColumnsOf(std::span<const station_threads::Thread> threads,
                                        std::span<const ListedStation> stations) {
  // emplace keeps the first thread that names a Station ID; a later one naming it again does not
  // replace it.
  std::unordered_map<std::int32_t, std::size_t> thread_of;  // Station ID -> thread
  for (std::size_t t = 0; t < threads.size(); ++t) {
    for (const std::int32_t id : threads[t].station_ids) thread_of.emplace(id, t);
  }
  std::vector<std::vector<int>> columns;
  std::vector<bool> placed(threads.size(), false);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const auto found = thread_of.find(stations[i].number);
    // A station in no thread makes a column of its own with one member.
    if (found == thread_of.end()) {
      columns.push_back({static_cast<int>(i)});
      continue;
    }
    // The column was made where the list first reached the thread, so its later stations add none.
    // With the list 10, 20, 30, 40 and the thread 40, 20, the columns are {0}, {3, 1} and {2}:
    // station 20 places the thread, and 40 finds it placed.
    if (placed[found->second]) continue;
    placed[found->second] = true;
    std::vector<int> members;
    // Members follow the order of the thread, not of the list, because the rest of this code takes
    // the last member as the newest. The station that led here is itself in the thread, so the
    // column has at least one member.
    for (const std::int32_t id : threads[found->second].station_ids) {
      for (std::size_t j = 0; j < stations.size(); ++j) {
        if (stations[j].number == id) members.push_back(static_cast<int>(j));
      }
    }
    columns.push_back(std::move(members));
  }
  return columns;
}

// The column's station number: its newest member's.
std::vector<std::int32_t> ColumnNumbers(const std::vector<std::vector<int>>& columns,
                                        std::span<const ListedStation> stations) {
  std::vector<std::int32_t> numbers;
  for (const std::vector<int>& members : columns) {
    // back() needs a column that is not empty, which ColumnsOf ensures.
    numbers.push_back(stations[static_cast<std::size_t>(members.back())].number);
  }
  return numbers;
}

// Precipitation has a value from 0.0 up, while temperatures may be negative and go by IsValue. The
// precipitation series is known by its address, so `series` must point into `listed` itself; a
// copy of the array would be judged as a temperature.
bool HasValue(const SeriesArray* series, const StationTable& listed, float value) {
  return series == &listed.daily_precip ? value >= 0.0f : area_tarnvale::IsValue(value);
}

// The overlap of `series` between stations `a` and `b` over the first `day_count` days.
Overlap OverlapOf(const SeriesArray& series, const StationTable& listed, int a, int b,
                  int day_count) {
  Overlap overlap;
  double sum = 0.0;
  double absolute = 0.0;
  for (int d = 0; d < day_count; ++d) {
    const float x = series(d, a);
    const float y = series(d, b);
    // A day counts only when both stations have a value, so a missing marker never enters the
    // differences.
    if (!HasValue(&series, listed, x) || !HasValue(&series, listed, y)) continue;
    ++overlap.days;
    const double difference = static_cast<double>(x) - static_cast<double>(y);
    sum += difference;
    absolute += std::fabs(difference);
  }
  // Without a common day the means stay 0.0, which looks like perfect agreement; `days` tells the
  // two apart. For differences of 1.0 and -3.0 the bias is -1.0 and the mean absolute difference
  // 2.0.
  if (overlap.days > 0) {
    overlap.bias = sum / overlap.days;
    overlap.mean_absolute = absolute / overlap.days;
  }
  return overlap;
}

std::size_t Index(int station) {
  return static_cast<std::size_t>(station);
}

// The station that names and places a thread's column: its newest with data, else its
// newest with a file (a refused one); -1 when none has a file.
int NamingStation(std::span<const int> thread, std::span<const StationRead> stations) {
  // Two passes, so that an older station with records goes before a newer one whose file was
  // refused. Both walk the thread from its end, the newest member.
  for (auto k = thread.rbegin(); k != thread.rend(); ++k) {
    if (stations[Index(*k)].read()) return *k;
  }
  for (auto k = thread.rbegin(); k != thread.rend(); ++k) {
    if (!stations[Index(*k)].file.empty()) return *k;
  }
  return -1;
}

// Fills days 1 to `day_count` of `column` of `to` from the stations of `thread`: each
// quantity from the newest station with a value of it that day, else the marker of
// station `named` (kNoRecord without one); counts the days each station gave.
void JoinDays(const StationTable& listed, std::span<const int> thread, int named, int day_count,
              int column, StationTable& to, std::vector<MemberYear>& members) {
  // The two lists must keep the same order: the index q pairs each source with its target.
  const SeriesArray* const from[] = {&listed.daily_max, &listed.daily_min, &listed.daily_precip};
  SeriesArray* const into[] = {&to.daily_max, &to.daily_min, &to.daily_precip};
  // One mark per member, cleared each day, so that a station giving all three quantities still
  // counts one day.
  std::vector<bool> gave(thread.size());
  for (int d = 0; d < day_count; ++d) {
    std::fill(gave.begin(), gave.end(), false);
    for (std::size_t q = 0; q < std::size(from); ++q) {
      // The naming station's own entry is the fallback, so its kind of missing marker is kept when
      // no member has a value.
      float value = named >= 0 ? (*from[q])(d, named) : missing_values::kNoRecord;
      // Counts down from the newest member to 0 without an unsigned index passing below zero, and
      // stops at the first value. If the newest has precipitation but no maximum, an older member
      // can give the maximum; both then count the day, so the members' days together may exceed
      // `day_count`.
      for (std::size_t k = thread.size(); k-- > 0;) {
        const float candidate = (*from[q])(d, thread[k]);
        if (HasValue(from[q], listed, candidate)) {
          value = candidate;
          gave[k] = true;
          break;
        }
      }
      (*into[q])(d, column) = value;
    }
    for (std::size_t k = 0; k < thread.size(); ++k) {
      if (gave[k]) ++members[Index(thread[k])].days_given;
    }
  }
}

// What a thread's column read this year: the file, refusal and header of station
// `named`; records when some station of the thread read its file, as many days as the
// longest, the precipitation total and days of the joined `precip`.
StationRead ColumnRead(std::span<const int> thread, int named,
                       std::span<const StationRead> stations, std::span<const float> precip,
                       std::int32_t year) {
  StationRead read;
  if (named >= 0) {
    const StationRead& source = stations[Index(named)];
    read.file = source.file;
    read.refusal = source.refusal;
    read.header = source.header;
  }
  // -1 means that no member read its file, which keeps that case apart from a file read with 0
  // days; only the first leaves the column without records.
  int days = -1;
  for (const int station : thread) {
    if (stations[Index(station)].read()) days = std::max(days, stations[Index(station)].days());
  }
  if (days >= 0) {
    RecordsRead records{.dates = DateCheck(year)};
    // The day count has to be set before the recount, which runs over that many days of the
    // column. Only the days and the precipitation figures are set here; the members' other record
    // details are not carried over.
    records.days = days;
    RecountPrecipitation(precip, records);
    read.records = std::move(records);
  }
  return read;
}

}  // namespace

std::vector<station_threads::Thread> LoadStationThreads(const std::string& path) {
  std::string text;
  // The fault tests true when the reading failed.
  if (const FileFault fault = ReadWholeFile(path, text)) {
    throw Stop("quarn: the thread file " + path + " cannot be read: " + fault.Reason());
  }
  std::vector<station_threads::Thread> threads;
  // A fault in a line of the file becomes a Stop too, so a caller has one kind of exception to
  // handle for a bad thread file.
  try {
    threads = station_threads::ReadStationThreads(text, path);
  } catch (const station_threads::ThreadFileError& error) {
    throw Stop(std::string("quarn: ") + error.what());
  }
  const std::unordered_set<std::int32_t> listed = ListedNumbers();
  for (const station_threads::Thread& thread : threads) {
    for (const std::int32_t id : thread.station_ids) {
      // This check gives the constructor of ThreadColumns what it requires: each Station ID of a
      // thread is in the list.
      if (listed.contains(id)) continue;
      throw Stop("quarn: " + path + " line " + std::to_string(thread.line_number) +
                 ": Station ID \"" + std::to_string(id) + "\" is not a station of " +
                 kStationListName);
    }
  }
  return threads;
}

void CheckThreadOrder(std::span<const station_threads::Thread> threads,
                      const station_inventory::Inventory& inventory, const std::string& path) {
  const auto years = [](const station_inventory::Station& station) {
    return " (daily " + std::to_string(*station.daily_first_year) + "-" +
           std::to_string(*station.daily_last_year) + ")";
  };
  for (const station_threads::Thread& thread : threads) {
    // Each member is compared only with the one before it, so a thread of one station has nothing
    // to check.
    for (std::size_t i = 1; i < thread.station_ids.size(); ++i) {
      const station_inventory::Station* before = inventory.Find(thread.station_ids[i - 1]);
      const station_inventory::Station* after = inventory.Find(thread.station_ids[i]);
      // A station unknown to the inventory or without both daily years proves nothing, so the pair
      // passes. The test must also come before the comparison and the message, which read the
      // years without checking that they are there.
      if (before == nullptr || after == nullptr || !before->daily_first_year ||
          !before->daily_last_year || !after->daily_first_year || !after->daily_last_year) {
        continue;
      }
      // Both conditions of being older must hold. After 1950-2000, a station with 1940-1990 or
      // 1940-2000 stops the run, while 1960-2010 begins later and 1940-2010 ends later, so both
      // pass.
      if (*after->daily_first_year >= *before->daily_first_year ||
          *after->daily_last_year > *before->daily_last_year) {
        continue;
      }
      throw Stop("quarn: " + path + " line " + std::to_string(thread.line_number) +
                 ": Station ID \"" + std::to_string(after->station_id) + "\"" + years(*after) +
                 " comes after \"" + std::to_string(before->station_id) + "\"" + years(*before) +
                 " but is the older by the inventory: a thread names its Station IDs oldest "
                 "first");
    }
  }
}

// The table is built from `members_`, which therefore has to stay declared before `table_` in the
// class: members are initialised in the order of their declaration, not of this list.
ThreadColumns::ThreadColumns(std::span<const station_threads::Thread> threads,
                             std::span<const ListedStation> stations)
    : members_(ColumnsOf(threads, stations)),
      column_of_(stations.size(), -1),
      thread_index_(stations.size(), -1),
      table_(ColumnNumbers(members_, stations)) {
  for (std::size_t c = 0; c < members_.size(); ++c) {
    for (const int station : members_[c])
      column_of_[static_cast<std::size_t>(station)] = static_cast<int>(c);
  }
  // The Station IDs are copied, so thread_of can hand them out after the caller's threads are
  // gone.
  for (const station_threads::Thread& thread : threads) {
    threads_.push_back(thread.station_ids);
    for (std::size_t i = 0; i < stations.size(); ++i) {
      if (std::find(thread.station_ids.begin(), thread.station_ids.end(), stations[i].number) !=
          thread.station_ids.end()) {
        thread_index_[i] = static_cast<int>(threads_.size() - 1);
      }
    }
  }
}

const std::vector<std::int32_t>& ThreadColumns::thread_of(int station) const {
  // The method returns a reference, so the empty answer must outlive the call.
  static const std::vector<std::int32_t> kNone;
  const int thread = thread_index_[static_cast<std::size_t>(station)];
  return thread < 0 ? kNone : threads_[static_cast<std::size_t>(thread)];
}

std::vector<StationRead> ThreadColumns::Merge(const StationTable& listed,
                                              std::span<const StationRead> stations,
                                              std::int32_t year, int day_count,
                                              std::vector<MemberYear>& members) {
  // Both the members' figures and the table start afresh, so nothing of the previous year remains
  // in the counts that JoinDays adds to.
  members.assign(stations.size(), MemberYear());
  table_.ResetYear();
  std::vector<StationRead> columns(members_.size());
  for (std::size_t c = 0; c < members_.size(); ++c) {
    const std::vector<int>& thread = members_[c];
    const int column = static_cast<int>(c);
    const int named = NamingStation(thread, stations);
    // Without a station that has a file, nothing is copied, and the column keeps what ResetYear
    // left.
    if (named >= 0) {
      const auto n = static_cast<std::size_t>(named);
      table_.gname[c] = listed.gname[n];
      table_.xsta[c] = listed.xsta[n];
      table_.ysta[c] = listed.ysta[n];
      table_.elv[c] = listed.elv[n];
    }
    JoinDays(listed, thread, named, day_count, column, table_, members);
    // Written as k + 1 < size so that the newest member is left out: it has no follower and keeps
    // `next` at -1. A column of one station gets no overlaps.
    for (std::size_t k = 0; k + 1 < thread.size(); ++k) {
      MemberYear& member = members[Index(thread[k])];
      member.next = thread[k + 1];
      // Overlaps are taken from the stations' own values in `listed`; the joined column holds just
      // one of the two values of a day.
      member.max_temp = OverlapOf(listed.daily_max, listed, thread[k], thread[k + 1], day_count);
      member.min_temp = OverlapOf(listed.daily_min, listed, thread[k], thread[k + 1], day_count);
      member.precip = OverlapOf(listed.daily_precip, listed, thread[k], thread[k + 1], day_count);
    }
    columns[c] = ColumnRead(thread, named, stations, table_.daily_precip.column(column), year);
  }
  return columns;
}

}  // namespace quarn
