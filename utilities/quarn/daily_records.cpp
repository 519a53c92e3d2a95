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

RecordsRead ReadDailyRecords(InputFile& file, const DayColumns& columns) {
  std::string scratch;
  std::string_view record;
  RecordsRead read;
  while (file.NextLine(record)) {
    if (read.days == area_tarnvale::kMaxDays) {
      ++read.ignored;
      continue;
    }
    const DailyValues values = ReadDailyRecord(record, scratch);
    const auto day = static_cast<std::size_t>(read.days);
    columns.max_temp[day] = values.max_temp;
    columns.min_temp[day] = values.min_temp;
    columns.precip[day] = values.precip;
    if (values.precip >= 0.0f) {
      read.precip_total += values.precip;
      ++read.precip_days;
    }
    ++read.days;
  }
  return read;
}

void MarkDaysWithoutRecord(area_tarnvale::StationTable& table, int station, int first_day,
                           int day_count) {
  for (area_tarnvale::SeriesArray* series : {&table.outarray, &table.daily_max, &table.daily_min}) {
    const std::span<float> column = series->column(station);
    std::fill(column.begin() + first_day, column.begin() + std::max(first_day, day_count),
              area_tarnvale::kNoRecord);
  }
}

}  // namespace quarn
