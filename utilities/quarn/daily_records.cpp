#include "daily_records.h"

#include <algorithm>
#include <cstdint>

#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"
#include "text_format/numbers.h"

namespace quarn {
namespace {

using area_tarnvale::kEmptyField;
using area_tarnvale::kUnreadable;
using text_format::FreeFormatLine;
using text_format::FreeFormatReader;

constexpr std::size_t kRecordLimit = 512;
constexpr int kFieldCount = 20;

// Turns each double quote into a blank; the second quote of an empty quoted field becomes
// the letter a, so that the empty field still counts as a value.
void CleanQuotes(std::string_view record, std::string& cleaned) {
  cleaned.assign(record);
  const std::size_t n = cleaned.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (cleaned[i] != '"') continue;
    cleaned[i] = ' ';
    if (i + 1 < n && cleaned[i + 1] == '"') cleaned[i + 1] = 'a';
  }
}

}  // namespace

DailyValues ReadDailyRecord(std::string_view record, std::string& scratch) {
  CleanQuotes(text_format::TrimRight(record.substr(0, kRecordLimit)), scratch);
  DailyValues values{kEmptyField, kEmptyField, kEmptyField};
  const DailyValues unreadable{kUnreadable, kUnreadable, kUnreadable};
  FreeFormatReader reader(scratch);
  for (int field = 1; field <= kFieldCount; ++field) {
    switch (reader.Next()) {
      case FreeFormatReader::Item::kEnd:
        return unreadable;
      case FreeFormatReader::Item::kSlash:
        return values;
      case FreeFormatReader::Item::kNull:
        continue;
      case FreeFormatReader::Item::kValue:
        break;
    }
    float* target = nullptr;
    switch (field) {
      case 2:
      case 3:
      case 4: {
        std::int32_t date_part;
        if (reader.quoted() || !text_format::ParseInteger(reader.value(), date_part)) {
          return unreadable;
        }
        continue;
      }
      case 6:
        target = &values.max_temp;
        break;
      case 8:
        target = &values.min_temp;
        break;
      case 20:
        target = &values.precip;
        break;
      default:
        continue;  // text fields: date, quality, flags and the quantities not used here
    }
    if (reader.quoted() || !text_format::ParseReal(reader.value(), *target)) {
      *target = kUnreadable;
    }
  }
  return values;
}

int ReadDailyRecords(InputFile& file, int station, area_tarnvale::StationTable& table,
                     YearState& year, RunLogs& logs) {
  std::string scratch;
  std::string_view record;
  int days = 0;
  int ignored = 0;
  while (file.NextLine(record)) {
    if (days == area_tarnvale::kMaxDays) {
      ++ignored;
      continue;
    }
    const DailyValues values = ReadDailyRecord(record, scratch);
    table.daily_max(days, station) = values.max_temp;
    table.daily_min(days, station) = values.min_temp;
    table.outarray(days, station) = values.precip;
    if (values.precip >= 0.0f) {
      table.sta_precip_sum[station] += values.precip;
      ++table.sum_count[station];
      table.sta_data_flag[station] = true;
      year.data_found = true;
    }
    ++days;
  }
  if (ignored > 0) {
    logs.Info(FreeFormatLine() << table.fln[station].trimmed() << ":" << ignored
                               << "records after day" << area_tarnvale::kMaxDays << "ignored");
  }
  year.day_count = std::max(year.day_count, days);
  return days;
}

void MarkDaysWithoutRecord(area_tarnvale::StationTable& table, int station, int first_day,
                           const YearState& year) {
  for (area_tarnvale::SeriesArray* series : {&table.outarray, &table.daily_max, &table.daily_min}) {
    const std::span<float> column = series->column(station);
    std::fill(column.begin() + first_day, column.begin() + std::max(first_day, year.day_count),
              area_tarnvale::kNoRecord);
  }
}

}  // namespace quarn
