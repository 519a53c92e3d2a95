// The time axis below the plot areas of a tb0 chart, which the panels and the heat map
// share: the times across a plot area, the tick marks below it, and the tick labels
// (dates, or line numbers for a series without times) with their second line.
#ifndef TARNVALE_ENSIM_PLOT_TB0_TIME_AXIS_H_
#define TARNVALE_ENSIM_PLOT_TB0_TIME_AXIS_H_

#include <cairo.h>

#include <vector>

#include "axes.h"
#include "drawing.h"
#include "tb0_chart.h"

namespace ensim_plot {

// The room below a plot area that the tick labels and their second line take.
inline constexpr double kTimeAxisHeight = 46.0;

// The times at the left and right edges of a chart's plot areas.
struct TimeSpan {
  double start = 0.0;  // the first line's
  double end = 1.0;    // the end of the last line's step

  // The horizontal position of `x` (hours, or a line number) in `plot`.
  double XOf(const Rect& plot, double x) const;
};

// The span of the lines of `chart`, which has at least one.
TimeSpan TimeSpanOf(const Tb0Chart& chart);

// Draws short marks below `plot` at `ticks`.
void DrawTimeTickMarks(cairo_t* cr, const std::vector<TimeTick>& ticks, const TimeSpan& span,
                       const Rect& plot);

// Draws the labels of `ticks` below `plot`, each with its detail on a second line.
void DrawTimeLabels(cairo_t* cr, const std::vector<TimeTick>& ticks, const TimeSpan& span,
                    const Rect& plot);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TB0_TIME_AXIS_H_
