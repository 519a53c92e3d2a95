/*
 * Turns command-line text into days and times, or into nothing when some of it does not fit. The
 * readers take numbers and separators off the front of a string_view and accept the text only once
 * nothing is left. Month lengths and leap years come from the day numbers of EF_ParseUtilities,
 * not from a table here.
 */
#include "dates.h"

#include <charconv>
#include <system_error>

#include "EF_ParseUtilities.h"

namespace ensim_plot {
namespace {

// Reads a whole decimal number of `digits` digits (no sign) from the start of `text` and
// advances past it.
bool TakeNumber(std::string_view& text, std::size_t digits, int& value) {
  // from_chars would read a minus sign as part of an int, so the first character has to be a
  // digit.
  if (text.size() < digits || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
  // Ending early means too few digits: "3-1" read as two digits stops at the '-' and fails, with
  // `text` not advanced.
  if (error != std::errc() || end != text.data() + digits) return false;
  text.remove_prefix(digits);
  return true;
}

// The first of the month after `day`'s month.
int DayNumberOfNextMonth(const Day& day) {
  return day.month == 12 ? EF_ParseUtilities::JDate(day.year + 1, 1, 1)
                         : EF_ParseUtilities::JDate(day.year, day.month + 1, 1);
}

bool InCalendar(const Day& day) {
  // A day that does not exist cannot survive the trip to a day number and back: 2023-02-30 returns
  // as another date.
  Day calendar;
  EF_ParseUtilities::GDate(DayNumber(day), calendar.year, calendar.month, calendar.day);
  return calendar.year == day.year && calendar.month == day.month && calendar.day == day.day;
}

// Takes YYYY-MM-DD (or with '/') from the start of `text`, the whole day; `text` is then
// what follows it.
std::optional<Day> TakeWholeDay(std::string_view& text) {
  Day day;
  if (!TakeNumber(text, 4, day.year) || text.empty()) return std::nullopt;
  const char separator = text.front();
  if (separator != '-' && separator != '/') return std::nullopt;
  text.remove_prefix(1);
  // Both separators have to match, so 2024-03/05 is refused.
  if (!TakeNumber(text, 2, day.month) || text.empty() || text.front() != separator) {
    return std::nullopt;
  }
  text.remove_prefix(1);
  if (!TakeNumber(text, 2, day.day) || !InCalendar(day)) return std::nullopt;
  return day;
}

}  // namespace

int DayNumber(const Day& day) {
  return EF_ParseUtilities::JDate(day.year, day.month, day.day);
}

std::optional<Day> ReadDay(std::string_view text, Edge edge) {
  Day day;
  std::string_view rest = text;
  if (!TakeNumber(rest, 4, day.year)) return std::nullopt;
  if (rest.empty()) {
    day.month = edge == Edge::kFirst ? 1 : 12;
    day.day = edge == Edge::kFirst ? 1 : 31;
    return day;
  }
  const char separator = rest.front();
  if (separator != '-' && separator != '/') return std::nullopt;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, 2, day.month) || day.month < 1 || day.month > 12) return std::nullopt;
  if (rest.empty()) {
    day.day = 1;
    if (edge == Edge::kLast) {
      Day last;
      // The day before the first of the next month: 2024-02 gives 2024-03-01 less one day,
      // 2024-02-29.
      EF_ParseUtilities::GDate(DayNumberOfNextMonth(day) - 1, last.year, last.month, last.day);
      return last;
    }
    return day;
  }
  // Only `rest` was advanced, so `text` still holds the input from its first character.
  std::optional<Day> whole = TakeWholeDay(text);
  if (!whole || !text.empty()) return std::nullopt;
  return whole;
}

std::optional<Instant> ReadInstant(std::string_view text) {
  Instant instant;
  const std::optional<Day> day = TakeWholeDay(text);
  if (!day) return std::nullopt;
  instant.day = *day;
  // `minute` stays empty, which differs from 0, midnight.
  if (text.empty()) return instant;
  if (text.front() != ' ' && text.front() != 'T') return std::nullopt;
  text.remove_prefix(1);
  int hour = 0;
  int minute = 0;
  if (!TakeNumber(text, 2, hour) || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  if (!TakeNumber(text, 2, minute) || !text.empty() || hour > 23 || minute > 59) {
    return std::nullopt;
  }
  // 06:30 gives 390, and 23:59 the highest value, 1439.
  instant.minute = hour * 60 + minute;
  return instant;
}

}  // namespace ensim_plot
