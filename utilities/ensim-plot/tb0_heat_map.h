// Drawing a tb0 chart of more columns than fit as panels as one heat map: the stations
// (columns) as rows from the top, time from left to right, each line's value as the
// colour of its cell on one colour scale, missing-value markers grey; station names at
// the left, dates below, the colour bar with the units at the right.
#ifndef TARNVALE_ENSIM_PLOT_TB0_HEAT_MAP_H_
#define TARNVALE_ENSIM_PLOT_TB0_HEAT_MAP_H_

#include <cairo.h>

#include <cstddef>
#include <string>

#include "axes.h"
#include "drawing.h"
#include "tb0_chart.h"
#include "tb0_time_axis.h"

namespace ensim_plot {

// The most columns drawn as panels; more are drawn as a heat map.
inline constexpr std::size_t kMostPanels = 12;

// The size of a heat map picture when --width and --height are not given: the same
// whatever the number of stations.
inline constexpr int kHeatMapWidth = 1200;
inline constexpr int kHeatMapHeight = 800;

struct HeatMapLayout {
  TimeSpan time;  // at the left and right edges of the plot
  Rect plot;      // the cells
  Rect colour_bar;
  ValueAxis scale;
  bool any_value = false;

  // The horizontal position of `x` (hours, or a line number).
  double XOf(double x) const { return time.XOf(plot, x); }
  // The vertical centre of the row of the station at `index` (from the top) of `rows`.
  double RowCentre(std::size_t index, std::size_t rows) const;
};

// Lays out `chart` as a heat map on a picture of `width` x `height`: one colour scale for
// all columns (from zero for amounts).
HeatMapLayout LayOutHeatMap(const Tb0Chart& chart, int width, int height);

// The caption of the colour bar: the columns' units, all of them when they differ.
std::string HeatMapCaption(const Tb0Chart& chart);

// Draws `chart` as `layout` places it.
void DrawHeatMap(cairo_t* cr, const Tb0Chart& chart, const HeatMapLayout& layout);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TB0_HEAT_MAP_H_
