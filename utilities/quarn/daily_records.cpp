#include "daily_records.h"

#include <algorithm>
#include <cstdint>

#include "missing_values.h"
#include "record_fields.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"
#include "text_format/numbers.h"
#include "todays_layout.h"

namespace quarn {
namespace {

using missing_values::kEmptyField;
using missing_values::kUnreadable;
using text_format::FreeFormatReader;

constexpr std::size_t kRecordLimit = 512;
constexpr int kFieldCount = 20;
constexpr int kPrecipFlagField = 21;  // read when there, not needed for a readable record

// The flag a flag field holds: its one character (an empty quoted field reads as the
// letter a, which no legend uses), kOtherFlag for a longer text.
char FlagOf(std::string_view text) {
  if (text.size() != 1) return kOtherFlag;
  return text.front() == 'a' ? '\0' : text.front();
}

// The decimals a number is written with.
std::uint8_t DecimalsOf(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  return static_cast<std::uint8_t>(std::min<std::size_t>(text.size() - point - 1, 6));
}

// Turns each double quote into a blank; the second quote of an empty quoted field becomes
// the letter a, so that the empty field still counts as a value. A slash before the first
// comma is part of the date text, not the end of the record: it becomes a dash.
void CleanRecord(std::string_view record, std::string& cleaned) {
  cleaned.assign(record);
  char* const begin = cleaned.data();
  char* const end = begin + cleaned.size();
  for (char* c = begin; c != end; ++c) {
    if (*c != '"') continue;
    *c = ' ';
    // Two blanks here would read as a field left empty. With the letter, ,"", turns into , a, and
    // the length of the record stays the same.
    if (c + 1 != end && c[1] == '"') *++c = 'a';
  }
  char* const first_comma = std::find(begin, end, ',');
  std::replace(begin, first_comma, '/', '-');
}

// Reads the fields of a daily record from `fields` (a FreeFormatReader or RecordFields),
// which give them item by item.
template <class Fields>
DailyValues ReadFields(Fields& fields) {
  DailyValues values{kEmptyField, kEmptyField, kEmptyField, std::nullopt, true};
  const DailyValues unreadable{kUnreadable, kUnreadable, kUnreadable, std::nullopt, false};
  std::int32_t date_parts[3];
  int date_parts_read = 0;
  for (int field = 1; field <= kPrecipFlagField; ++field) {
    const FreeFormatReader::Item item = fields.Next();
    if (field > kFieldCount && item != FreeFormatReader::Item::kValue) return values;
    switch (item) {
      case FreeFormatReader::Item::kEnd: {
        DailyValues cut = unreadable;
        cut.date = values.date;
        return cut;
      }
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
      case 4:
        if (!text_format::ParseInteger(fields.value(), date_parts[field - 2])) return unreadable;
        if (++date_parts_read == 3)
          values.date = RecordDate{date_parts[0], date_parts[1], date_parts[2]};
        continue;
      case 6:
        target = &values.max_temp;
        break;
      case 7:
        values.flags.max_temp = FlagOf(fields.value());
        continue;
      case 9:
        values.flags.min_temp = FlagOf(fields.value());
        continue;
      case kPrecipFlagField:
        values.flags.precip = FlagOf(fields.value());
        continue;
      case 8:
        target = &values.min_temp;
        break;
      case 20:
        target = &values.precip;
        values.flags.precip_decimals = DecimalsOf(fields.value());
        break;
      default:
        continue;  // text fields: date, quality, flags and the quantities not used here
    }
    if (!text_format::ParseReal(fields.value(), *target)) *target = kUnreadable;
  }
  return values;
}

std::string_view CutRecord(std::string_view record) {
  return text_format::TrimRight(record.substr(0, kRecordLimit));
}

}  // namespace

DailyValues ReadDailyRecord(std::string_view record, std::string& scratch) {
  RecordFields fields;
  if (fields.Split(CutRecord(record))) return ReadFields(fields);
  return ReadDailyRecordPlainly(record, scratch);
}

DailyValues ReadDailyRecordPlainly(std::string_view record, std::string& scratch) {
  CleanRecord(CutRecord(record), scratch);
  FreeFormatReader reader(scratch, FreeFormatReader::Quotes::kOrdinary);
  return ReadFields(reader);
}

std::string DateAsWritten(std::string_view record) {
  std::string cleaned;
  CleanRecord(record, cleaned);
  FreeFormatReader reader(cleaned, FreeFormatReader::Quotes::kOrdinary);
  std::string date;
  for (int field = 1; field <= 4; ++field) {
    const FreeFormatReader::Item item = reader.Next();
    if (item == FreeFormatReader::Item::kEnd || item == FreeFormatReader::Item::kSlash) break;
    if (field == 1) continue;
    // The dash is added before the value is looked at, so a missing month still keeps its place:
    // year 2013, no month and day 5 give 2013--5.
    if (field > 2) date += '-';
    if (item == FreeFormatReader::Item::kValue && reader.value() != "a") date += reader.value();
  }
  return date;
}

RecordsRead ReadDailyRecords(text_format::TextLines& lines, RecordLayout layout, std::int32_t year,
                             const DayColumns& columns) {
  std::string scratch;
  std::string_view line;
  RecordsRead read{.dates = DateCheck(year)};
  int blank_lines = 0;  // blank lines not yet known to be inside the data
  const auto store = [&](std::string_view record, int line_number) {
    if (read.days == area_tarnvale::kMaxDays) {
      ++read.ignored;
      return;
    }
    const DailyValues values = ReadDailyRecord(record, scratch);
    if (read.dates.Check(read.days, values.date, values.readable, line_number)) {
      read.dates.FirstWritten(DateAsWritten(record), text_format::IsBlankLine(record));
    }
    const auto day = static_cast<std::size_t>(read.days);
    columns.max_temp[day] = values.max_temp;
    columns.min_temp[day] = values.min_temp;
    columns.precip[day] = values.precip;
    if (values.flags.any()) read.flagged.push_back({read.days, values.flags});
    if (values.precip >= 0.0f) {
      read.precip_total += values.precip;
      ++read.precip_days;
      if (values.precip == 0.0f) ++read.precip_zero_days;
    }
    if (area_tarnvale::IsValue(values.max_temp)) ++read.max_temp_days;
    if (area_tarnvale::IsValue(values.min_temp)) ++read.min_temp_days;
    ++read.days;
  };
  while (lines.NextLine(line)) {
    if (text_format::IsBlankLine(line)) {
      ++blank_lines;
      continue;
    }
    for (; blank_lines > 0; --blank_lines) store("", lines.line_number() - blank_lines);
    store(layout == RecordLayout::kClassic ? line : ClassicPart(line), lines.line_number());
  }
  return read;
}

void MarkDaysWithoutRecord(area_tarnvale::StationTable& table, int station, int first_day,
                           int day_count) {
  for (area_tarnvale::SeriesArray* series :
       {&table.daily_max, &table.daily_min, &table.daily_precip}) {
    const std::span<float> column = series->column(station);
    // The max leaves the range empty when the file gave more days than the year has: after 366
    // records in a year of 365 nothing is filled.
    std::fill(column.begin() + first_day, column.begin() + std::max(first_day, day_count),
              missing_values::kNoRecord);
  }
}

}  // namespace quarn
