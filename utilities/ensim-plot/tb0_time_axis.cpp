/*
 * Turns times into horizontal positions and draws the ticks below a plot area. Marks and labels
 * both go through TimeSpan::XOf, so they line up when given the same span and plot.
 */
#include "tb0_time_axis.h"

namespace ensim_plot {
namespace {

const TextStyle kTimeLabel{11.0, false, kInk, Align::kCentre};
const TextStyle kTimeDetail{11.0, true, kInk, Align::kCentre};

}  // namespace

double TimeSpan::XOf(const Rect& plot, double x) const {
  return plot.left + (x - start) / (end - start) * plot.width;
}

TimeSpan TimeSpanOf(const Tb0Chart& chart) {
  // The last line lasts a whole step: hourly lines at 0 to 23 span 0 to 24.
  return {chart.x.front(), chart.x.back() + chart.step};
}

void DrawTimeTickMarks(cairo_t* cr, const std::vector<TimeTick>& ticks, const TimeSpan& span,
                       const Rect& plot) {
  cairo_save(cr);
  // Keeps the thin marks crisp; the restore below ends the setting.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (const TimeTick& tick : ticks) {
    const double x = span.XOf(plot, tick.hours);
    StrokeLine(cr, x, plot.bottom(), x, plot.bottom() + 4.0, kFrame, 1.0);
  }
  cairo_restore(cr);
}

void DrawTimeLabels(cairo_t* cr, const std::vector<TimeTick>& ticks, const TimeSpan& span,
                    const Rect& plot) {
  for (const TimeTick& tick : ticks) {
    const double x = span.XOf(plot, tick.hours);
    DrawText(cr, tick.label, x, plot.bottom() + 17.0, kTimeLabel);
    if (!tick.detail.empty()) DrawText(cr, tick.detail, x, plot.bottom() + 33.0, kTimeDetail);
  }
}

}  // namespace ensim_plot
