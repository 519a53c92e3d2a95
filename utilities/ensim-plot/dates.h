// The days and times a user types on ensim-plot's command line: --from and --to name a
// day, a month or a year, --at a day or a moment of one.
#ifndef TARNVALE_ENSIM_PLOT_DATES_H_
#define TARNVALE_ENSIM_PLOT_DATES_H_

#include <optional>
#include <string_view>

namespace ensim_plot {

// A day of the calendar.
struct Day {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A day, and a time of that day to the minute when one is given.
struct Instant {
  Day day;
  std::optional<int> minute;  // minutes after midnight (0 to 1439); nothing: the day
};

// Which day of a year or month that a DATE names by itself: its first (--from) or its
// last (--to).
enum class Edge { kFirst, kLast };

// YYYY-MM-DD, YYYY-MM or YYYY, or with '/' between them: a day of the calendar (a 13th
// month or a 30 February is none). A year or a month alone names its first or last day,
// by `edge`. Nothing for any other text.
std::optional<Day> ReadDay(std::string_view text, Edge edge);

// YYYY-MM-DD (or with '/'), alone or followed by a blank or 'T' and HH:MM (00:00 to
// 23:59). Nothing for any other text.
std::optional<Instant> ReadInstant(std::string_view text);

// The day number (Julian Day Number) of `day`.
int DayNumber(const Day& day);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_DATES_H_
