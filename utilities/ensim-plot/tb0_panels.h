// Drawing a tb0 chart as small multiples: a title with the file and the period, then one
// panel per column stacked on a shared time axis, each with its name, units and place,
// its values as bars or a line, and its missing values as gaps, shaded and marked along
// the axis.
#ifndef TARNVALE_ENSIM_PLOT_TB0_PANELS_H_
#define TARNVALE_ENSIM_PLOT_TB0_PANELS_H_

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "axes.h"
#include "drawing.h"
#include "tb0_chart.h"
#include "tb0_time_axis.h"

namespace ensim_plot {

// Where each panel's plot area lies and which values and times it spans.
struct Tb0Layout {
  TimeSpan time;  // at the left and right edges of every plot area
  struct Panel {
    Rect plot;
    ValueAxis axis;
  };
  std::vector<Panel> panels;

  // The horizontal position of `x` (hours, or a line number) in `plot`.
  double XOf(const Rect& plot, double x) const { return time.XOf(plot, x); }
  // The vertical position of `value` in `panel`'s plot area.
  static double YOf(const Panel& panel, double value);
};

// The height a picture of `panels` panels gets when --height is not given.
int DefaultTb0Height(std::size_t panels);

// Lays out `chart` on a picture of `width` x `height`: the panels stacked in the order of
// the chart, those of the same units on one value axis.
Tb0Layout LayOutTb0(const Tb0Chart& chart, int width, int height);

// Draws `chart` as `layout` places it.
void DrawTb0(cairo_t* cr, const Tb0Chart& chart, const Tb0Layout& layout, int width);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TB0_PANELS_H_
