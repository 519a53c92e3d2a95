// Accumulated precipitation: a day flagged A or F holds the total of several days, the
// days flagged C or L right before it (precipitation occurred, its amount measured later).
// Found in a station-year's flags and, as the user chooses, kept, written as missing or
// spread in equal parts over its days.
#ifndef TARNVALE_QUARN_ACCUMULATIONS_H_
#define TARNVALE_QUARN_ACCUMULATIONS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "daily_records.h"

namespace quarn {

// What --accumulated asks for.
enum class AccumulatedChoice {
  kKeep,     // the values as written (the total on its last day)
  kMissing,  // every day of an accumulation written as missing_values::kUnreadable
  kSpread,   // the total in equal parts on its days
};

// The name of `choice` on the command line and in the quality table.
const char* ChoiceName(AccumulatedChoice choice);

// One accumulation: its days, from the first day flagged C or L to the day flagged A or
// F that holds the total (zero-based day indices).
struct Accumulation {
  int first_day;
  int last_day;
  int days() const { return last_day - first_day + 1; }
};

// The accumulations of a station-year, in day order, from the days `flagged` (in day
// order): each day flagged A or F, with the days flagged C or L that run up to it.
std::vector<Accumulation> FindAccumulations(std::span<const FlaggedDay> flagged);

// Applies `choice` to the accumulations of a station's precipitation column `precip`
// (days flagged as `flagged` says). kSpread takes the sum of the days' values in the
// decimals the file writes them with (the most of its days) and gives each day an equal
// part in those decimals, the last days one unit more where it does not divide, so that
// the parts add up to the total as written; an accumulation whose last day has no value
// has no total and is written as missing. Returns whether a value changed.
bool ApplyAccumulations(std::span<const Accumulation> accumulations,
                        std::span<const FlaggedDay> flagged, AccumulatedChoice choice,
                        std::span<float> precip);

// "2004-02-19..2004-02-21 5.0 mm" for each accumulation of `year`, separated by ", ",
// with the total as the column held it before ApplyAccumulations, in the decimals the
// file writes it with (`flagged`).
std::string DescribeAccumulations(std::span<const Accumulation> accumulations,
                                  std::span<const FlaggedDay> flagged,
                                  std::span<const float> precip, std::int32_t year);

// The date of day index `day` of `year` as YYYY-MM-DD.
std::string DayDate(std::int32_t year, int day);

}  // namespace quarn

#endif  // TARNVALE_QUARN_ACCUMULATIONS_H_
