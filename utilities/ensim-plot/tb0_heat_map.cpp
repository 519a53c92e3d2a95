/*
 * Draws a tb0 chart as a grid of coloured cells, one row per column of the file and one cell per
 * data line. LayOutHeatMap comes first: it places the plot and the colour bar and finds one value
 * range over the panels, from which the scale is chosen. DrawHeatMap then paints the same chart
 * with that layout, cells first and separators, frame, names and time labels over them. The
 * layout's any_value tells the drawing step whether the scale rests on real values.
 */
#include "tb0_heat_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "colour_scale.h"

namespace ensim_plot {
namespace {

constexpr double kTitleHeight = 72.0;  // title and period above the map
constexpr double kNameRoom = 150.0;    // station names left of the map
constexpr double kRight = 10.0;
constexpr double kNameSpacing = 13.0;  // the least room between two names

const TextStyle kName{11.0, false, kInk, Align::kRight};

// `name` cut, with an ellipsis, to at most `room` wide.
std::string Fitted(cairo_t* cr, const std::string& name, double room) {
  if (TextWidth(cr, name, kName) <= room) return name;
  std::string cut = TextForCairo(name);
  // The ellipsis is measured along with the text, so the result fits as a whole; the loop ends at
  // the latest when nothing of the name is left.
  while (!cut.empty() && TextWidth(cr, cut + "…", kName) > room) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
      cut.pop_back();  // not inside a UTF-8 sequence
    }
  }
  return cut + "…";
}

std::string Subtitle(const Tb0Chart& chart) {
  std::size_t values = 0;
  std::size_t missing = 0;
  for (const Tb0Panel& panel : chart.panels) {
    values += panel.values.size();
    missing += panel.missing;
  }
  std::string text = chart.period + "  ·  " + std::to_string(chart.panels.size()) + " columns";
  if (missing > 0) {
    text += "  ·  " + std::to_string(missing) + " of " + std::to_string(values) + " values missing";
  }
  return text;
}

}  // namespace

double HeatMapLayout::RowCentre(std::size_t index, std::size_t rows) const {
  // With a plot top of 72, a height of 600 and 4 rows, row 0 is centred at 72 + 0.5 * 600 / 4 =
  // 147. The count is raised to 1 so that zero rows don't divide by zero.
  return plot.top + (static_cast<double>(index) + 0.5) * plot.height /
                        static_cast<double>(std::max<std::size_t>(rows, 1));
}

HeatMapLayout LayOutHeatMap(const Tb0Chart& chart, int width, int height) {
  HeatMapLayout layout;
  layout.time = TimeSpanOf(chart);
  const double right = kColourBarGap + kColourBarRoom + kRight;
  // The 20 pixel minimum keeps the plot's size positive in a picture too small for its margins;
  // row height is later used as a divisor.
  layout.plot = {kNameRoom, kTitleHeight, std::max(width - kNameRoom - right, 20.0),
                 std::max(height - kTitleHeight - kTimeAxisHeight, 20.0)};
  layout.colour_bar = {layout.plot.right() + kColourBarGap, layout.plot.top, kColourBarWidth,
                       std::min(layout.plot.height, 300.0)};

  std::optional<std::pair<double, double>> range;
  bool amounts = !chart.panels.empty();
  for (const Tb0Panel& panel : chart.panels) {
    // A single column that is no amount turns this off for the whole map, since the columns share
    // one scale. Columns without values count here too, though they add nothing to the range.
    amounts = amounts && panel.bars;
    const auto panel_range = ValueRange(panel.values, HasSeriesValue);
    if (!panel_range) continue;
    if (!range) {
      range = panel_range;
    } else {
      range->first = std::min(range->first, panel_range->first);
      range->second = std::max(range->second, panel_range->second);
    }
  }
  layout.any_value = range.has_value();
  // Without any value the range 0 to 0 only stands in so that a scale can be chosen; any_value
  // then keeps the colour bar from being drawn.
  const auto [low, high] = range.value_or(std::pair{0.0, 0.0});
  layout.scale = ChooseValueAxis(low, high, amounts, 6, false);
  return layout;
}

std::string HeatMapCaption(const Tb0Chart& chart) {
  std::vector<std::string> units;
  for (const Tb0Panel& panel : chart.panels) {
    // Units are kept once, in the order they first appear: columns in mm, °C and mm give "mm, °C".
    if (!panel.units.empty() && std::find(units.begin(), units.end(), panel.units) == units.end()) {
      units.push_back(panel.units);
    }
  }
  std::string caption;
  for (const std::string& unit : units) caption += (caption.empty() ? "" : ", ") + unit;
  return caption;
}

void DrawHeatMap(cairo_t* cr, const Tb0Chart& chart, const HeatMapLayout& layout) {
  DrawText(cr, chart.title, 20.0, 28.0, kTitleText);
  DrawText(cr, Subtitle(chart), 20.0, 50.0, kSubtitleText);

  const Rect& plot = layout.plot;
  const std::size_t rows = chart.panels.size();
  Cells cells;
  cells.rows = rows;
  cells.columns = chart.x.size();
  cells.value = [&chart](std::size_t row, std::size_t column) {
    const std::vector<float>& values = chart.panels[row].values;
    // A row with fewer values than the time axis yields NaN instead of a read past its end.
    return column < values.size() ? values[column] : std::numeric_limits<float>::quiet_NaN();
  };
  cells.has_value = HasSeriesValue;
  PaintCells(cr, plot, cells, layout.scale);

  // Rows apart by a white line while they are tall enough to show it.
  const double row_height = plot.height / static_cast<double>(std::max<std::size_t>(rows, 1));
  if (row_height >= 6.0) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Starting at 1 draws lines between rows only; the outer edges belong to the frame.
    for (std::size_t i = 1; i < rows; ++i) {
      const double y = plot.top + static_cast<double>(i) * row_height;
      StrokeLine(cr, plot.left, y, plot.right(), y, {1.0, 1.0, 1.0}, 1.0);
    }
    cairo_restore(cr);
  }
  StrokeFrame(cr, plot, kFrame);

  // Station names, every one while they have room, else every few rows.
  const std::size_t every =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(kNameSpacing / row_height)));
  // `every` rounds up: rows 4 pixels high give ceil(13 / 4) = 4, so rows 0, 4, 8 are named, 16
  // pixels apart. Rows of 13 pixels or more are all named.
  for (std::size_t i = 0; i < rows; i += every) {
    // Names end 6 pixels left of the plot and are at most 136 wide, which leaves 8 pixels to the
    // picture's edge.
    DrawText(cr, Fitted(cr, chart.panels[i].name, kNameRoom - 14.0), plot.left - 6.0,
             layout.RowCentre(i, rows) + 4.0, kName);
  }

  // Dates (or line numbers) below.
  const std::vector<TimeTick> ticks =
      TimeAxisTicks(chart.dated, layout.time.start, layout.time.end, plot.width);
  DrawTimeTickMarks(cr, ticks, layout.time, plot);
  DrawTimeLabels(cr, ticks, layout.time, plot);

  if (layout.any_value) {
    bool any_missing = false;
    for (const Tb0Panel& panel : chart.panels) any_missing = any_missing || panel.missing > 0;
    DrawColourBar(cr, layout.colour_bar, layout.scale, HeatMapCaption(chart), any_missing);
  }
}

}  // namespace ensim_plot
