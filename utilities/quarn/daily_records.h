// Daily records of a climate file: one line per day after the column-title line, from
// which the day's maximum and minimum temperature and its total precipitation are taken
// by field position (fields 6, 8 and 20), and the bookkeeping of a station's year.
#ifndef TARNVALE_QUARN_DAILY_RECORDS_H_
#define TARNVALE_QUARN_DAILY_RECORDS_H_

#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "input_file.h"
#include "run_context.h"

namespace quarn {

struct DailyValues {
  float max_temp;
  float min_temp;
  float precip;
};

// Reads one daily record. The record is cut to 512 characters; every double quote becomes
// a blank, and an empty quoted field ("") becomes the single letter a. Then 20 values are
// read by the free-format rules. A field that is left empty keeps kEmptyField; a field 6,
// 8 or 20 that is not a number gets kUnreadable for its own quantity alone; a record with
// fewer than 20 values, or whose year, month or day is not a whole number, is unreadable
// and gets kUnreadable for all three. A slash ends the record early without error.
// `scratch` is a work buffer the caller keeps between records.
DailyValues ReadDailyRecord(std::string_view record, std::string& scratch);

// Reads the daily records of station `station` from `file`, positioned after its
// column-title line, into the station's day columns; keeps the station's precipitation
// total, count and flag and the year's data-found flag; raises the year's day count to
// the station's record count. Records after the last day the arrays hold are counted in
// the info log and otherwise ignored. Returns the number of days stored.
int ReadDailyRecords(InputFile& file, int station, area_tarnvale::StationTable& table,
                     YearState& year, RunLogs& logs);

// Marks the days from `first_day` up to the year's day count of station `station` as
// days without a record: kNoRecord in the year series and in both daily arrays. Called
// after all stations are read, with the number of days the station's file gave.
void MarkDaysWithoutRecord(area_tarnvale::StationTable& table, int station, int first_day,
                           const YearState& year);

}  // namespace quarn

#endif  // TARNVALE_QUARN_DAILY_RECORDS_H_
