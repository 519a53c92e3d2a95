/*
 * Converts between calendar times and hours, and picks round tick positions for time and value
 * axes. TimeOf and HoursOfDate are the two directions of the conversion, both by way of day
 * numbers from the library. For a dated axis, TimeTicks takes the first spacing in a table that
 * leaves enough room per label, TicksOf walks the calendar with it, and AddDetails adds the second
 * label line. ChooseValueAxis finds steps for plain numbers and also serves time axes without
 * dates and periods too long for the table.
 */
#include "axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ensim_plot {
namespace {

// The day number of 1970-01-01, where the hours of the pictures start.
constexpr std::int64_t kEpochDay = 2440588;
// Sets how many labels fit: 800 pixels allow 10.
constexpr double kPixelsPerLabel = 80.0;
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The date and time, to the minute, that `hours` falls on.
EF_Module::TimeStamp TimeOf(double hours) {
  // Rounds to whole minutes before splitting, so that a tick a hair below 06:00 is not shown as
  // 05:59.
  const double whole_minutes = std::round(hours * 60.0);
  // floor, not truncation, keeps the minutes within the day before 1970 too: -1 hour is -60
  // minutes, which gives day -1 and 1380 minutes, or 23:00 on the previous day.
  const double days = std::floor(whole_minutes / 1440.0);
  const double minutes = whole_minutes - days * 1440.0;
  EF_Module::TimeStamp time;
  EF_ParseUtilities::GDate(static_cast<std::int32_t>(kEpochDay + static_cast<std::int64_t>(days)),
                           time.year, time.month, time.day);
  time.hour = static_cast<std::int32_t>(minutes / 60.0);
  time.minute = static_cast<std::int32_t>(minutes - time.hour * 60.0);
  return time;
}

double HoursOfDate(int year, int month, int day) {
  return static_cast<double>(EF_ParseUtilities::JDate(year, month, day) - kEpochDay) * 24.0;
}

// Formats may use fewer than three numbers, as printf ignores surplus arguments. A text longer
// than the buffer would be cut, not overrun it.
std::string Format(const char* format, int a, int b = 0, int c = 0) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::string MonthName(int month) {
  // A month outside 1 to 12 would index past the array, so it is shown as "?".
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : "?";
}

enum class Unit { kHour, kDay, kMonth, kYear };

// The length in hours only serves to choose a spacing. Months and years vary, so theirs are
// averages: a year of 365.25 days has 8766 hours, and a month is a twelfth of that, 730.5.
struct Spacing {
  Unit unit;
  int count;
  double approximate_hours;  // the length of one step
};

// Must stay sorted from short to long, because TimeTicks takes the first entry that fits.
constexpr Spacing kSpacings[] = {
    {Unit::kHour, 1, 1.0},        {Unit::kHour, 3, 3.0},          {Unit::kHour, 6, 6.0},
    {Unit::kHour, 12, 12.0},      {Unit::kDay, 1, 24.0},          {Unit::kDay, 2, 48.0},
    {Unit::kDay, 7, 168.0},       {Unit::kDay, 14, 336.0},        {Unit::kMonth, 1, 730.5},
    {Unit::kMonth, 2, 1461.0},    {Unit::kMonth, 3, 2191.5},      {Unit::kMonth, 6, 4383.0},
    {Unit::kYear, 1, 8766.0},     {Unit::kYear, 2, 17532.0},      {Unit::kYear, 5, 43830.0},
    {Unit::kYear, 10, 87660.0},   {Unit::kYear, 20, 175320.0},    {Unit::kYear, 50, 438300.0},
    {Unit::kYear, 100, 876600.0}, {Unit::kYear, 1000, 8766000.0},
};

// Adds the detail of the first tick and of each tick whose year (or, for hours, whose
// date) differs from the tick before.
void AddDetails(std::vector<TimeTick>& ticks, Unit unit) {
  // Starts empty, which no date or year equals, so the first tick gets its detail. For ticks at
  // 18:00, 00:00 and 06:00 the date appears under the first two.
  std::string previous;
  for (TimeTick& tick : ticks) {
    const EF_Module::TimeStamp time = TimeOf(tick.hours);
    const std::string placing =
        unit == Unit::kHour ? DateText(time, false) : Format("%d", time.year);
    if (placing != previous) tick.detail = placing;
    previous = placing;
  }
}

std::vector<TimeTick> TicksOf(const Spacing& spacing, double start, double end) {
  std::vector<TimeTick> ticks;
  const EF_Module::TimeStamp first = TimeOf(start);
  switch (spacing.unit) {
    case Unit::kHour:
      // Ticks are multiples of the step since the epoch, so they fall on the same clock times each
      // day: a start of 7 with a step of 6 begins at 12. The 1e-9 keeps a tick that rounding has
      // put just outside either end.
      for (double t = std::ceil(start / spacing.count - 1e-9) * spacing.count; t <= end + 1e-9;
           t += spacing.count) {
        const EF_Module::TimeStamp time = TimeOf(t);
        ticks.push_back({t, Format("%02d:%02d", time.hour, time.minute), ""});
      }
      break;
    case Unit::kDay:
      for (double day = std::ceil(start / 24.0 - 1e-9); day * 24.0 <= end + 1e-9; ++day) {
        // Counts days from 1970-01-01 rather than from the start of the axis, so the same dates
        // are marked when the period shifts. Negative multiples also leave remainder 0.
        if (static_cast<std::int64_t>(day) % spacing.count != 0) continue;
        const EF_Module::TimeStamp time = TimeOf(day * 24.0);
        ticks.push_back({day * 24.0, MonthName(time.month) + Format(" %d", time.day), ""});
      }
      break;
    case Unit::kMonth:
      // Begins with the month that contains `start`; its first day usually lies before the axis
      // and is then skipped by the test below.
      for (int year = first.year, month = first.month;; ++month) {
        if (month > 12) {
          month = 1;
          ++year;
        }
        const double t = HoursOfDate(year, month, 1);
        if (t > end + 1e-9) break;
        // Steps are aligned to January: a count of 3 marks Jan, Apr, Jul and Oct.
        if (t >= start - 1e-9 && (month - 1) % spacing.count == 0) {
          ticks.push_back({t, MonthName(month), ""});
        }
      }
      break;
    case Unit::kYear: {
      const int count = spacing.count;
      // Integer division rounds down to a multiple of the step, so 2016 with a step of 5 begins at
      // 2015, which is passed over if it precedes `start`.
      const int aligned = first.year / count * count;
      for (int year = aligned;; year += count) {
        const double t = HoursOfDate(year, 1, 1);
        if (t > end + 1e-9) break;
        if (t >= start - 1e-9) ticks.push_back({t, Format("%d", year), ""});
      }
      break;
    }
  }
  // Year ticks already have the year as their label.
  if (spacing.unit != Unit::kYear) AddDetails(ticks, spacing.unit);
  return ticks;
}

}  // namespace

double HoursOf(const EF_Module::TimeStamp& time) {
  return HoursOfDate(time.year, time.month, time.day) + time.hour + time.minute / 60.0 +
         time.second / 3600.0;
}

double HoursOf(const Day& day) {
  return HoursOfDate(day.year, day.month, day.day);
}

std::string DateText(const EF_Module::TimeStamp& time, bool with_time) {
  std::string text = Format("%04d-%02d-%02d", time.year, time.month, time.day);
  if (with_time) text += Format(" %02d:%02d", time.hour, time.minute);
  return text;
}

std::string DateText(double hours, bool with_time) {
  return DateText(TimeOf(hours), with_time);
}

std::vector<TimeTick> TimeTicks(double start, double end, double pixels) {
  // At least two labels are allowed, however narrow the picture.
  const double most_labels = std::max(2.0, pixels / kPixelsPerLabel);
  // An axis of no length counts as one hour, which selects the hourly spacing.
  const double span = std::max(end - start, 1.0);
  for (const Spacing& spacing : kSpacings) {
    // For 72 hours on 800 pixels, 10 labels fit: steps of 1, 3 and 6 hours would give 72, 24 and
    // 12, so 12 hours is chosen with 6.
    if (span / spacing.approximate_hours <= most_labels) return TicksOf(spacing, start, end);
  }
  // Longer than the spacings above foresee: a round number of years.
  const double years =
      ChooseValueAxis(0.0, span / 8766.0, true, static_cast<int>(most_labels)).step;
  // The cap is applied before the conversion, since a larger double would not fit an int.
  const int count = static_cast<int>(std::min(std::ceil(years), 1e9));
  return TicksOf({Unit::kYear, std::max(count, 1), count * 8766.0}, start, end);
}

std::vector<TimeTick> TimeAxisTicks(bool dated, double start, double end, double pixels) {
  if (dated) return TimeTicks(start, end, pixels);
  std::vector<TimeTick> ticks;
  const ValueAxis numbers =
      ChooseValueAxis(start, end, false, std::max(2, static_cast<int>(pixels / kPixelsPerLabel)));
  // Line numbers have nothing between them, so a short range does not get a step below 1.
  const double step = std::max(numbers.step, 1.0);
  for (double n = std::ceil(start / step) * step; n <= end; n += step) {
    ticks.push_back({n, TickText(n, step), ""});
  }
  return ticks;
}

bool HasSeriesValue(float value) {
  return std::isfinite(value) && !EF_Module::IsMissingValueMarker(value);
}

std::optional<std::pair<double, double>> ValueRange(const std::vector<float>& values,
                                                    bool (*has_value)(float)) {
  std::optional<std::pair<double, double>> range;
  for (const float value : values) {
    if (!has_value(value)) continue;
    // The first accepted value sets both ends. `has_value` has to reject NaN, because a NaN stored
    // here would survive the comparisons that follow.
    if (!range) {
      range.emplace(value, value);
    } else {
      range->first = std::min(range->first, static_cast<double>(value));
      range->second = std::max(range->second, static_cast<double>(value));
    }
  }
  return range;
}

std::vector<double> ValueAxis::Ticks() const {
  std::vector<double> ticks;
  // Both ends are multiples of the step, so the quotient is whole up to rounding. Each tick is
  // computed from its index to keep errors from adding up: 0 to 10 by 2.5 gives a count of 4 and
  // five ticks.
  const int count = static_cast<int>(std::round((high - low) / step));
  for (int i = 0; i <= count; ++i) ticks.push_back(low + i * step);
  return ticks;
}

ValueAxis ChooseValueAxis(double low, double high, bool from_zero, int most_ticks, bool room) {
  if (from_zero) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  // Written as a negation so that NaN and reversed ends are caught as well as equal ones.
  if (!(high - low > std::abs(high) * 1e-6)) {
    if (from_zero && high == 0.0) {
      high = 1.0;
    } else {
      // Equal ends of 50 get a spread of 5 and become 45 to 55; the minimum of 1 keeps a range
      // around 0 from being empty.
      const double spread = std::max(std::abs(high) * 0.1, 1.0);
      low = from_zero && low == 0.0 ? 0.0 : low - spread;
      high += spread;
    }
  }
  // A little room beyond the values, so that none lies on the frame (zero may).
  const double margin = room ? (high - low) * 0.04 : 0.0;
  // An end at zero stays there for a bar chart, so that the bars stand on the frame.
  if (!(from_zero && low == 0.0)) low -= margin;
  if (!(from_zero && high == 0.0)) high += margin;
  // The finest round step whose ticks, from a multiple of it below the values to one
  // above, are no more than `most_ticks`.
  const int most = std::max(most_ticks, 2);
  // Starts a decade below the ideal step so that no finer fitting step is missed. For 0 to 104 and
  // 5 ticks, 20.8 per tick gives a power of 1; steps 20 and 25 need 7 and 6 ticks, and 50 fits
  // with 4, from 0 to 150.
  double power = std::pow(10.0, std::floor(std::log10((high - low) / most)) - 1.0);
  ValueAxis axis;
  for (int decade = 0; decade < 4; ++decade, power *= 10.0) {
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
      axis.step = factor * power;
      // The small tolerances stop rounding from pushing an end that is already a multiple out by a
      // whole step.
      axis.low = std::floor(low / axis.step + 1e-9) * axis.step;
      axis.high = std::ceil(high / axis.step - 1e-9) * axis.step;
      if (std::round((axis.high - axis.low) / axis.step) + 1.0 <= most) return axis;
    }
  }
  return axis;
}

std::string FixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string TickText(double value, double step) {
  // The tolerance keeps a power of ten whose logarithm comes out slightly low, such as 0.001, in
  // its own decade.
  const int exponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  int decimals = std::max(0, -exponent);
  // 2.5, 0.25, ... need one digit more than their power of ten.
  const double mantissa = step / std::pow(10.0, exponent);
  // Step 0.25 has exponent -1 and so one decimal, plus one here, giving "0.25". Step 25 has
  // exponent 1 and needs none.
  if (exponent <= 0 && std::abs(mantissa - 2.5) < 1e-6) ++decimals;
  if (std::abs(value) < step * 1e-6) value = 0.0;  // no "-0"
  return FixedText(value, decimals);
}

}  // namespace ensim_plot
