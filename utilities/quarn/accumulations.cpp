/*
 * Finds multi-day precipitation totals in a station-year's flags and rewrites or describes the
 * days they cover. FindAccumulations turns the flags into day ranges, which ApplyAccumulations and
 * DescribeAccumulations take together with the same flagged days and column. The description has
 * to be made first, since it reads the total from the last day, which kMissing and kSpread
 * overwrite. Day indices must lie inside the column.
 */
#include "accumulations.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "missing_values.h"

namespace quarn {
namespace {

bool IsTotal(char flag) {
  return flag == 'A' || flag == 'F';
}
bool IsPartOfTotal(char flag) {
  return flag == 'C' || flag == 'L';
}

// The decimals of the accumulation's days as the file writes them: the most of any.
int DecimalsOf(const Accumulation& accumulation, std::span<const FlaggedDay> flagged) {
  // Stays 0 when no flagged day falls in the range, and Spread then works in whole millimetres.
  int decimals = 0;
  for (const FlaggedDay& day : flagged) {
    if (day.day >= accumulation.first_day && day.day <= accumulation.last_day) {
      decimals = std::max(decimals, static_cast<int>(day.flags.precip_decimals));
    }
  }
  return decimals;
}

void Spread(const Accumulation& accumulation, int decimals, std::span<float> precip) {
  const double scale = std::pow(10.0, decimals);
  const auto first = static_cast<std::size_t>(accumulation.first_day);
  const auto last = static_cast<std::size_t>(accumulation.last_day);
  // Written as a negation so that NaN, like a negative value, counts as no total.
  if (!(precip[last] >= 0.0f)) {
    std::fill(precip.begin() + static_cast<std::ptrdiff_t>(first),
              precip.begin() + static_cast<std::ptrdiff_t>(last) + 1, missing_values::kUnreadable);
    return;
  }
  // Counting in whole units of the last decimal makes the parts add up: 5.0 mm with one decimal
  // over 3 days is 50 units, part 16 and more 2, so the days get 1.6, 1.7 and 1.7.
  std::int64_t units = 0;
  for (std::size_t d = first; d <= last; ++d) {
    // Negative or NaN days add nothing, so a day without a value does not lower the total.
    if (precip[d] >= 0.0f) units += std::llround(static_cast<double>(precip[d]) * scale);
  }
  const auto days = static_cast<std::int64_t>(last - first + 1);
  const std::int64_t part = units / days;
  const std::int64_t more = units % days;  // the last `more` days get one unit more
  for (std::size_t d = first; d <= last; ++d) {
    const std::int64_t from_end = static_cast<std::int64_t>(last - d);
    const std::int64_t share = part + (from_end < more ? 1 : 0);
    precip[d] = static_cast<float>(static_cast<double>(share) / scale);
  }
}

}  // namespace

const char* ChoiceName(AccumulatedChoice choice) {
  switch (choice) {
    case AccumulatedChoice::kKeep:
      return "keep";
    case AccumulatedChoice::kMissing:
      return "missing";
    case AccumulatedChoice::kSpread:
      return "spread";
  }
  return "keep";
}

std::vector<Accumulation> FindAccumulations(std::span<const FlaggedDay> flagged) {
  std::vector<Accumulation> found;
  int run_first = -1;  // the first day of the run of C or L days that ends on the day before
  // -2 means no run: with -1, a total on day 0 would match the day before and get -1 as its first
  // day.
  int run_last = -2;
  for (const FlaggedDay& day : flagged) {
    const char flag = day.flags.precip;
    if (IsTotal(flag)) {
      // A run counts only when it ends on the day before: C on 49, L on 50 and A on 51 give
      // 49..51, but with day 50 unflagged the total stands alone as 51..51.
      found.push_back({run_last == day.day - 1 ? run_first : day.day, day.day});
      run_last = -2;
    } else if (IsPartOfTotal(flag)) {
      if (run_last != day.day - 1) run_first = day.day;
      run_last = day.day;
    } else {
      run_last = -2;
    }
  }
  // A run still open here has no total and yields nothing.
  return found;
}

bool ApplyAccumulations(std::span<const Accumulation> accumulations,
                        std::span<const FlaggedDay> flagged, AccumulatedChoice choice,
                        std::span<float> precip) {
  if (choice == AccumulatedChoice::kKeep || accumulations.empty()) return false;
  for (const Accumulation& accumulation : accumulations) {
    if (choice == AccumulatedChoice::kMissing) {
      std::fill(precip.begin() + accumulation.first_day, precip.begin() + accumulation.last_day + 1,
                missing_values::kUnreadable);
    } else {
      Spread(accumulation, DecimalsOf(accumulation, flagged), precip);
    }
  }
  return true;
}

std::string DayDate(std::int32_t year, int day) {
  // Adding days to 1 January as sys_days leaves leap years to the calendar: day 59 is 29 February
  // in 2004 but 1 March in 2005.
  const std::chrono::year_month_day date(std::chrono::sys_days(std::chrono::year(year) / 1 / 1) +
                                         std::chrono::days(day));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string DescribeAccumulations(std::span<const Accumulation> accumulations,
                                  std::span<const FlaggedDay> flagged,
                                  std::span<const float> precip, std::int32_t year) {
  std::string text;
  for (const Accumulation& accumulation : accumulations) {
    if (!text.empty()) text += ", ";
    if (accumulation.days() > 1) text += DayDate(year, accumulation.first_day) + "..";
    text += DayDate(year, accumulation.last_day) + " ";
    const float total = precip[static_cast<std::size_t>(accumulation.last_day)];
    if (total >= 0.0f) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.*f mm", DecimalsOf(accumulation, flagged),
                    static_cast<double>(total));
      text += shown;
    } else {
      text += "no total";
    }
  }
  return text;
}

}  // namespace quarn
