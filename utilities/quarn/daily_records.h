// Daily records of a climate file: one line per day after the column-title line, from
// which the day's maximum and minimum temperature and its total precipitation are taken
// by field position (fields 6, 8 and 20), and the bookkeeping of a station's year.
#ifndef TARNVALE_QUARN_DAILY_RECORDS_H_
#define TARNVALE_QUARN_DAILY_RECORDS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "area_tarnvale.h"
#include "climate_header.h"
#include "record_dates.h"
#include "text_format/text_lines.h"

namespace quarn {

// The flags that follow the three values taken (fields 7, 9 and 21): the letter of the
// archive's legend (A accumulated, C precipitation occurred but amount uncertain, E
// estimated, F accumulated and estimated, L may or may not have occurred, M missing, N/Y
// temperature missing but known above/below 0, S more than one occurrence, T trace) or
// another single character as written; kOtherFlag for a longer text, 0 for none (an empty
// field). `precip_decimals` is the number of decimals the precipitation is written with.
struct DayFlags {
  char max_temp = 0;
  char min_temp = 0;
  char precip = 0;
  std::uint8_t precip_decimals = 0;

  bool any() const { return max_temp != 0 || min_temp != 0 || precip != 0; }
};
inline constexpr char kOtherFlag = '?';

struct DailyValues {
  float max_temp;
  float min_temp;
  float precip;
  std::optional<RecordDate> date;  // fields 2, 3 and 4, when all three read
  bool readable;                   // false when the whole record is unreadable
  DayFlags flags = {};
};

// A day whose record carries a flag: its day index and its flags.
struct FlaggedDay {
  int day;
  DayFlags flags;
};

// Reads one daily record. The record is cut to 512 characters; every double quote becomes
// a blank, and an empty quoted field ("") becomes the single letter a. Then 20 values are
// read by the free-format rules, with an apostrophe an ordinary character: a text field
// runs to the next separator whatever it holds. A field that is left empty keeps
// missing_values::kEmptyField; a field 6, 8 or 20 that is not a number gets
// missing_values::kUnreadable for its own quantity alone; a record with fewer than 20
// values, or whose year, month or day is not a whole number, is unreadable and gets
// kUnreadable for all three (a record cut short after its date keeps the date). A slash
// ends the record early without error, except in the first field (the date text, which
// spreadsheets write as 1/1/2013), where it is part of the text. `scratch` is a work
// buffer the caller keeps between records. A record of the archive's own shape
// (RecordFields) is split without the cleaning, to the same values.
DailyValues ReadDailyRecord(std::string_view record, std::string& scratch);
// The same read stated plainly: every record cleaned, then read by the free-format rules.
DailyValues ReadDailyRecordPlainly(std::string_view record, std::string& scratch);

// The Year, Month and Day fields of a daily record as written, joined by "-" (a missing
// field left empty); an empty text for a blank record.
std::string DateAsWritten(std::string_view record);

// Where the daily records of one station go: its columns of the daily arrays, each with
// room for area_tarnvale::kMaxDays days.
struct DayColumns {
  std::span<float> max_temp;
  std::span<float> min_temp;
  std::span<float> precip;
};

// The day columns of station `station` (zero-based) in `table`.
inline DayColumns DayColumnsOf(area_tarnvale::StationTable& table, int station) {
  return {table.daily_max.column(station), table.daily_min.column(station),
          table.daily_precip.column(station)};
}

// What the daily records of one file gave.
struct RecordsRead {
  int days = 0;                          // records stored: days 1 to `days`
  int ignored = 0;                       // records after the last day the arrays hold
  float precip_total = 0.0f;             // sum of the accepted precipitation values, in file order
  std::int32_t precip_days = 0;          // accepted precipitation values (0.0 and above)
  std::int32_t precip_zero_days = 0;     // of them, the values 0.0
  std::int32_t max_temp_days = 0;        // days with a maximum temperature (not a marker)
  std::int32_t min_temp_days = 0;        // days with a minimum temperature
  std::vector<FlaggedDay> flagged = {};  // the days whose record carries a flag, in day order
  DateCheck dates;                       // the records' dates against the days they were placed on
};

// Reads the daily records of a climate file of `year` from its `lines`, positioned after
// its column titles, one day per line into `columns`. Blank lines (blanks and tabs) at
// the end of the file are not records; one inside the data is an unreadable record.
// Records after day area_tarnvale::kMaxDays are counted, not stored.
RecordsRead ReadDailyRecords(text_format::TextLines& lines, RecordLayout layout, std::int32_t year,
                             const DayColumns& columns);

// Marks the days from `first_day` up to `day_count` of station `station` as days without
// a record: missing_values::kNoRecord in the three daily arrays. Called after all
// stations are read, with the number of days the station's file gave and the year's N.
void MarkDaysWithoutRecord(area_tarnvale::StationTable& table, int station, int first_day,
                           int day_count);

}  // namespace quarn

#endif  // TARNVALE_QUARN_DAILY_RECORDS_H_
