// One column per place across a change of Station ID: the stations of a thread (a line of
// the thread file, common/station_threads.h) are one column of the year's files, named
// and placed as its newest member with data that year; each quantity of each day comes
// from the newest member that has a value of it that day. The stations of the list are
// read as ever, one by one; the columns are made from them before anything is written.
#ifndef TARNVALE_QUARN_THREAD_COLUMNS_H_
#define TARNVALE_QUARN_THREAD_COLUMNS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "area_tarnvale.h"
#include "climate_text.h"
#include "station_inventory.h"
#include "station_list.h"
#include "station_threads.h"

namespace quarn {

// Reads the thread file `path` and checks it against the station list of the working
// directory: every Station ID it names must be a station of the list. Ends the run with a
// Stop (before anything is written) when the file cannot be read, a line is not a thread
// (station_threads::ReadStationThreads) or names a station the list does not have.
std::vector<station_threads::Thread> LoadStationThreads(const std::string& path);

// Checks that each thread of the thread file `path` names its Station IDs oldest first
// as far as `inventory` tells: a Station ID whose daily years in the inventory begin
// before and end no later than those of the Station ID named before it is out of order.
// Ends the run with a Stop naming the file, the line and both stations.
void CheckThreadOrder(std::span<const station_threads::Thread> threads,
                      const station_inventory::Inventory& inventory, const std::string& path);

// How one member of a thread reads against the member that followed it, on the days both
// have a value of a quantity.
struct Overlap {
  int days = 0;
  double bias = 0.0;           // the mean of (this member - the next), on those days
  double mean_absolute = 0.0;  // the mean of |this member - the next|
};

// What a station of the list gave its thread's column in a year.
struct MemberYear {
  int days_given = 0;  // days on which the column took at least one value from it
  int next = -1;       // the table index of the member after it in the thread; -1: none
  Overlap precip, max_temp, min_temp;
};

// The columns of a run with threads, and their station table (one entry per column).
class ThreadColumns {
 public:
  // The columns of `stations` (the list, in list order) with `threads`, every Station ID
  // of which is a station of the list: a thread's column stands where its first member
  // stands in the list, the other stations keep theirs.
  ThreadColumns(std::span<const station_threads::Thread> threads,
                std::span<const ListedStation> stations);

  int count() const { return static_cast<int>(members_.size()); }
  // The stations of the list in column `column`: table indices, oldest first.
  const std::vector<int>& members(int column) const {
    return members_[static_cast<std::size_t>(column)];
  }
  // The column (zero-based) of station `station` of the list.
  int column_of(int station) const { return column_of_[static_cast<std::size_t>(station)]; }
  // The thread of station `station`, its Station IDs oldest first; empty when it has none.
  const std::vector<std::int32_t>& thread_of(int station) const;
  area_tarnvale::StationTable& table() { return table_; }

  // Makes the year's columns from the stations of `listed` (their daily values, name,
  // position and elevation; days after a station's last record up to `day_count` marked
  // as without a record) and what each station's file gave (`stations`, in table order).
  // Fills the table's daily arrays for days 1 to `day_count`, the names, positions and
  // elevations, and returns what each column's file gave: the newest member's with data,
  // its precipitation total and days those of the column. `members` gets what each station
  // of the list gave its column.
  std::vector<StationRead> Merge(const area_tarnvale::StationTable& listed,
                                 std::span<const StationRead> stations, std::int32_t year,
                                 int day_count, std::vector<MemberYear>& members);

 private:
  std::vector<std::vector<int>> members_;  // per column: table indices, oldest first
  std::vector<int> column_of_;             // per station of the list
  std::vector<int> thread_index_;          // per station of the list: its thread, or -1
  std::vector<std::vector<std::int32_t>> threads_;
  area_tarnvale::StationTable table_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_THREAD_COLUMNS_H_
