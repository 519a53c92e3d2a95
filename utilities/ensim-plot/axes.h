// The axes of the pictures: times as hours since 1970-01-01 00:00, the ticks and date
// labels of a time axis (hours, days, months or years, as the period and the room
// allow), and the round numbers of a value axis or a colour bar.
#ifndef TARNVALE_ENSIM_PLOT_AXES_H_
#define TARNVALE_ENSIM_PLOT_AXES_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EF_Module.h"
#include "dates.h"

namespace ensim_plot {

// Hours since 1970-01-01 00:00 of the date and time of `time` (the fraction of a second
// is left out). Dates outside the calendar count on arithmetically.
double HoursOf(const EF_Module::TimeStamp& time);
// Hours since 1970-01-01 00:00 of the start of `day`.
double HoursOf(const Day& day);

// "2016-01-31" of the date of `time`; "2016-01-31 06:00" when `with_time`. The fields are
// written as they are, also when they name no day of the calendar.
std::string DateText(const EF_Module::TimeStamp& time, bool with_time);
// As above for the date and time, to the minute, that `hours` falls on.
std::string DateText(double hours, bool with_time);

struct TimeTick {
  double hours = 0.0;
  std::string label;   // "Mar", "Mar 5", "06:00", "2016"
  std::string detail;  // a second line that places the label: the year or the date, or ""
};

// Ticks for a time axis from `start` to `end` (hours) on `pixels` of width: the finest
// of hours (1, 3, 6, 12), days (1, 2, 7, 14), months (1, 2, 3, 6) and years (1, 2, 5,
// 10, ...) that leaves about 80 pixels per label. A tick's detail is the year of the
// first tick and of each new year (months, days) or the date of the first tick and of
// each midnight (hours).
std::vector<TimeTick> TimeTicks(double start, double end, double pixels);

// The ticks of a time axis from `start` to `end` on `pixels` of width: TimeTicks when
// the axis is `dated`, otherwise round line numbers (for a series without times).
std::vector<TimeTick> TimeAxisTicks(bool dated, double start, double end, double pixels);

// Whether `value` of a tb0 series is a value: neither one of the missing-value markers
// (EF_Module::IsMissingValueMarker) nor infinite or not a number.
bool HasSeriesValue(float value);

// The smallest and largest of the `values` for which `has_value` is true (HasSeriesValue
// for a series): what a value axis or a colour scale has to cover; nothing when none is
// left.
std::optional<std::pair<double, double>> ValueRange(const std::vector<float>& values,
                                                    bool (*has_value)(float));

// The range and step of a value axis with at most `most_ticks` round ticks (1, 2, 2.5 or
// 5 times a power of ten, the finest that fits) that covers `low` to `high` with a little room
// beyond them; `from_zero` makes it reach down (or up) to 0, as a bar chart needs. Equal ends get a
// range around them.
struct ValueAxis {
  double low = 0.0;
  double high = 1.0;
  double step = 1.0;
  // The ticks from low to high.
  std::vector<double> Ticks() const;
};
// `room` false leaves out the room beyond the values (a colour bar spans them exactly).
ValueAxis ChooseValueAxis(double low, double high, bool from_zero, int most_ticks = 5,
                          bool room = true);

// `value` in fixed point with `decimals` digits after the point, without a point when
// there are none ("12.50", "-3").
std::string FixedText(double value, int decimals);

// `value` with as many decimals as `step` needs ("12.5", "-3", "0.25").
std::string TickText(double value, double step);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_AXES_H_
