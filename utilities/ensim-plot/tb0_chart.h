// What a tb0 picture shows: the columns asked for, each with its name, units, place and
// values within the period asked for, on a time axis shared by all of them.
#ifndef TARNVALE_ENSIM_PLOT_TB0_CHART_H_
#define TARNVALE_ENSIM_PLOT_TB0_CHART_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"
#include "tb0_input.h"

namespace ensim_plot {

// One column of the file as one panel.
struct Tb0Panel {
  std::string name;   // the column name
  std::string units;  // the column units as shown (ShownUnits), "" when the header gives none
  std::string place;  // position and elevation, e.g. "51.05° N, 114.07° W, 1084 m", or
                      // "no position" at the converter's latitudes for a station without one
  bool bars = false;  // amounts drawn as bars, others as lines
  std::vector<float> values;  // one per drawn line, markers included
  std::size_t missing = 0;    // markers among the values
};

struct Tb0Chart {
  std::string title;   // quantity and years, the file name, the :Name (PictureTitle)
  std::string period;  // first and last time, number of lines and their spacing
  // Whether the lines have times; without, they are placed by their number.
  bool dated = false;
  std::vector<double> x;  // per drawn line: its time in hours, or its number counted from 1
  double step = 1.0;      // hours between lines (1 for numbered lines)
  std::vector<Tb0Panel> panels;
};

// Whether a column of `units` is an amount drawn as bars: mm, cm or in, also as a rate
// (mm/h, mm/d), in any case.
bool IsAmount(std::string_view units);

// The chart of `input` with the columns of options.columns (all when empty) and the
// lines from options.from to the end of options.to.
// Throws PlotError when the file has no columns or no data lines, a selected column is
// none of the file's, --from or --to is given for a series without times, or no line
// falls into the period.
Tb0Chart MakeTb0Chart(const Tb0Input& input, const Options& options);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TB0_CHART_H_
