/*
 * Draws a tb0 chart as panels stacked over a common time axis, amounts as bars and other columns
 * as lines. LayOutTb0 runs first and gives each panel its plot area and value axis; DrawTb0 then
 * needs that layout with the same chart, because it pairs the two lists of panels by index. The
 * time ticks are worked out once, from the first panel's width, and handed to each DrawPanel, so
 * the vertical grid lines agree down the picture. Missing values stay in the data and are found by
 * index, to be shaded and marked rather than drawn.
 */
#include "tb0_panels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "EF_Module.h"

namespace ensim_plot {
namespace {

constexpr double kTitleHeight = 64.0;  // title and period above the panels
constexpr double kLeft = 80.0;         // units and value labels
constexpr double kRight = 24.0;
constexpr double kPanelHeading = 24.0;  // the panel's title above its plot area
constexpr double kPanelGap = 10.0;
constexpr double kDefaultPlotHeight = 132.0;
constexpr double kMissingMark = 5.0;  // height of the marks along the time axis

const TextStyle kPanelName{13.0, true, kInk, Align::kLeft};
const TextStyle kPanelNote{12.0, false, kMutedInk, Align::kLeft};
const TextStyle kMissingNote{12.0, true, kMissing, Align::kRight};
const TextStyle kTickLabel{11.0, false, kInk, Align::kRight};

// The runs of consecutive missing values of `panel`: first index and length.
std::vector<std::pair<std::size_t, std::size_t>> MissingRuns(const Tb0Panel& panel) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t k = 0; k < panel.values.size(); ++k) {
    if (!EF_Module::IsMissingValueMarker(panel.values[k])) continue;
    // A run goes on when its first index plus its length is the current index. Markers at 2, 3 and
    // 5 give (2, 2) and then, as 2 + 2 is not 5, a new run (5, 1).
    if (!runs.empty() && runs.back().first + runs.back().second == k) {
      ++runs.back().second;
    } else {
      runs.emplace_back(k, 1);
    }
  }
  return runs;
}

// The span of line k, from its time to the next step, as pixels of `plot`.
std::pair<double, double> SpanOf(const Tb0Chart& chart, const Tb0Layout& layout, const Rect& plot,
                                 std::size_t k, std::size_t count) {
  const double left = layout.XOf(plot, chart.x[k]);
  // The right edge lies one step past the last line of the span, so neighbouring spans meet
  // without a gap: lines at hours 48 and 72 with a step of 24 reach to hour 96. `count` must be at
  // least 1.
  const double right = layout.XOf(plot, chart.x[k + count - 1] + chart.step);
  return {left, right};
}

void DrawBars(cairo_t* cr, const Tb0Chart& chart, const Tb0Layout& layout,
              const Tb0Layout::Panel& frame, const Tb0Panel& panel) {
  // Bars start at the height of zero and not at the plot's bottom, so negative values hang below
  // it.
  const double zero = Tb0Layout::YOf(frame, 0.0);
  for (std::size_t k = 0; k < panel.values.size(); ++k) {
    const float value = panel.values[k];
    // Neither case gets a bar. DrawPanel's shading and marks are what tell a missing line from a
    // zero.
    if (EF_Module::IsMissingValueMarker(value) || value == 0.0f) continue;
    auto [left, right] = SpanOf(chart, layout, frame.plot, k, 1);
    // Bars of a few pixels keep a gap between them; a bar is at least one pixel wide.
    if (right - left >= 4.0) right -= 1.0;
    right = std::max(right, left + 1.0);
    const double top = Tb0Layout::YOf(frame, value);
    // Pixels count downwards, so the smaller y is the bar's upper edge. With zero at 150, a value
    // at 100 gives a box from 100, 50 high, and a negative one at 170 a box from 150, 20 high.
    FillRect(cr, {left, std::min(top, zero), right - left, std::abs(zero - top)}, kBar, true);
  }
}

void DrawLine(cairo_t* cr, const Tb0Chart& chart, const Tb0Layout& layout,
              const Tb0Layout::Panel& frame, const Tb0Panel& panel) {
  SetColour(cr, kLine);
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  std::size_t run = 0;  // points in the current run of values
  // The loop goes one step past the last value. That extra step counts as a gap, so a run reaching
  // the end of the data is drawn by the same branch as the others.
  for (std::size_t k = 0; k <= panel.values.size(); ++k) {
    const bool value_here =
        k < panel.values.size() && !EF_Module::IsMissingValueMarker(panel.values[k]);
    if (!value_here) {
      // A lone value between gaps is drawn as a dot.
      if (run == 1) {
        double x = 0.0, y = 0.0;
        // The lone value's place is known only as the path's current point, set by cairo_move_to,
        // so it must be read before the path is cleared.
        cairo_get_current_point(cr, &x, &y);
        // Without a new path, cairo_arc would join the old point to the start of the circle with a
        // line.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 1.6, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
      } else if (run > 1) {
        // Stroking also clears the path, so the next run starts on its own and no line crosses the
        // gap.
        cairo_stroke(cr);
      }
      run = 0;
      continue;
    }
    const double x = layout.XOf(frame.plot, chart.x[k]);
    const double y = Tb0Layout::YOf(frame, panel.values[k]);
    if (run == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
    ++run;
  }
  cairo_new_path(cr);
}

void DrawPanelHeading(cairo_t* cr, const Tb0Panel& panel, const Rect& plot) {
  const double baseline = plot.top - 8.0;
  DrawText(cr, panel.name, plot.left, baseline, kPanelName);
  std::string note;
  if (!panel.units.empty()) note += panel.units;
  if (!panel.place.empty()) note += (note.empty() ? "" : "  ·  ") + panel.place;
  if (!note.empty()) {
    DrawText(cr, note, plot.left + TextWidth(cr, panel.name, kPanelName) + 12.0, baseline,
             kPanelNote);
  }
  if (panel.missing > 0) {
    DrawText(
        cr,
        std::to_string(panel.missing) + " of " + std::to_string(panel.values.size()) + " missing",
        plot.right(), baseline, kMissingNote);
  }
}

void DrawPanel(cairo_t* cr, const Tb0Chart& chart, const Tb0Layout& layout,
               const Tb0Layout::Panel& frame, const Tb0Panel& panel,
               const std::vector<TimeTick>& ticks) {
  const Rect& plot = frame.plot;
  // A panel without values has an axis that stands for no data, so its value grid lines and labels
  // are left out and a note is shown instead.
  const bool any_value = panel.missing < panel.values.size();
  const auto runs = MissingRuns(panel);

  // Missing spans shaded over the whole height, under everything else.
  for (const auto& [first, count] : runs) {
    const auto [left, right] = SpanOf(chart, layout, plot, first, count);
    FillRect(cr, {left, plot.top, std::max(right - left, 1.0), plot.height}, kMissingShade);
  }
  // Grid lines at the value and time ticks.
  cairo_save(cr);
  // One-pixel grid lines stay sharp without antialiasing. The setting ends with the restore below,
  // before the data are drawn, so curves stay smooth.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (any_value) {
    for (const double value : frame.axis.Ticks()) {
      const double y = Tb0Layout::YOf(frame, value);
      StrokeLine(cr, plot.left, y, plot.right(), y, kGrid, 1.0);
    }
  }
  for (const TimeTick& tick : ticks) {
    const double x = layout.XOf(plot, tick.hours);
    StrokeLine(cr, x, plot.top, x, plot.bottom(), kGrid, 1.0);
  }
  cairo_restore(cr);

  cairo_save(cr);
  cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
  // Bars widened to the least width, or a zero line outside the axis, could reach past the plot;
  // the clip cuts them off. It must be lifted before the labels, which stand outside the plot.
  cairo_clip(cr);
  if (panel.bars) {
    DrawBars(cr, chart, layout, frame, panel);
  } else {
    DrawLine(cr, chart, layout, frame, panel);
  }
  // The marks of missing values along the time axis, at least two pixels wide.
  for (const auto& [first, count] : runs) {
    const auto [left, right] = SpanOf(chart, layout, plot, first, count);
    // These marks come after the bars or the line so that the data don't cover them.
    FillRect(cr, {left, plot.bottom() - kMissingMark, std::max(right - left, 2.0), kMissingMark},
             kMissing, true);
  }
  cairo_restore(cr);

  if (!any_value) {
    TextStyle note = kMissingNote;
    note.align = Align::kCentre;
    DrawText(cr, "no values: every line holds a missing-value marker", plot.left + plot.width / 2.0,
             plot.top + plot.height / 2.0, note);
  }

  // Frame, value labels and tick marks.
  StrokeFrame(cr, plot, kFrame);
  DrawTimeTickMarks(cr, ticks, layout.time, plot);
  if (any_value) {
    for (const double value : frame.axis.Ticks()) {
      DrawText(cr, TickText(value, frame.axis.step), plot.left - 6.0,
               Tb0Layout::YOf(frame, value) + 4.0, kTickLabel);
    }
  }
  if (!panel.units.empty()) {
    DrawUpwardText(cr, panel.units, 16.0, plot.top + plot.height / 2.0, kPanelNote);
  }
  DrawPanelHeading(cr, panel, plot);
}

}  // namespace

double Tb0Layout::YOf(const Panel& panel, double value) {
  // The axis must have high above low, or this divides by zero. On an axis from 0 to 20 in a plot
  // 100 high with its bottom at 300, the value 5 has the share 0.25 and lies at 275.
  const double share = (value - panel.axis.low) / (panel.axis.high - panel.axis.low);
  return panel.plot.bottom() - share * panel.plot.height;
}

int DefaultTb0Height(std::size_t panels) {
  // This comes to 166 pixels a panel. LayOutTb0 divides a height the same way, so the two must
  // change together for the default height to give plots of 132 pixels.
  const double per_panel = kDefaultPlotHeight + kPanelHeading + kPanelGap;
  return static_cast<int>(kTitleHeight + kTimeAxisHeight + static_cast<double>(panels) * per_panel);
}

Tb0Layout LayOutTb0(const Tb0Chart& chart, int width, int height) {
  Tb0Layout layout;
  layout.time = TimeSpanOf(chart);
  // Counted as at least one, so that a chart without panels doesn't divide by zero below.
  const std::size_t count = std::max<std::size_t>(chart.panels.size(), 1);
  const double per_panel =
      (static_cast<double>(height) - kTitleHeight - kTimeAxisHeight) / static_cast<double>(count);
  const double plot_height = std::max(per_panel - kPanelHeading - kPanelGap, 20.0);
  // About one tick for 26 pixels, so that labels don't crowd: a plot of 132 gives 5. The result is
  // held between 2 and 7.
  const int most_ticks = std::clamp(static_cast<int>(plot_height / 26.0), 2, 7);
  // Panels of the same units share their value axis, so that stations compare at a glance.
  std::map<std::string, std::pair<double, double>> ranges;
  for (const Tb0Panel& panel : chart.panels) {
    const std::optional<std::pair<double, double>> range = ValueRange(panel.values, HasSeriesValue);
    if (!range) continue;
    // The first panel of a unit enters its range and later ones only widen it: two panels in mm
    // with 0 to 12 and 3 to 30 are both drawn on the range 0 to 30.
    const auto [entry, inserted] = ranges.try_emplace(panel.units, *range);
    if (!inserted) {
      entry->second.first = std::min(entry->second.first, range->first);
      entry->second.second = std::max(entry->second.second, range->second);
    }
  }
  for (std::size_t i = 0; i < chart.panels.size(); ++i) {
    const Tb0Panel& panel = chart.panels[i];
    Tb0Layout::Panel frame;
    // At the default height the first plot starts at 64 + 24 = 88 and the second one pitch of 166
    // lower, at 254. The heading's room lies above each plot.
    frame.plot = {kLeft, kTitleHeight + static_cast<double>(i) * per_panel + kPanelHeading,
                  static_cast<double>(width) - kLeft - kRight, plot_height};
    const auto range = ranges.find(panel.units);
    // No entry means that no panel of these units had a value. Looking the range up in a second
    // pass matters, as a later panel may still have widened it.
    frame.axis = range == ranges.end() ? ChooseValueAxis(0.0, 0.0, panel.bars, most_ticks)
                                       : ChooseValueAxis(range->second.first, range->second.second,
                                                         panel.bars, most_ticks);
    layout.panels.push_back(frame);
  }
  return layout;
}

void DrawTb0(cairo_t* cr, const Tb0Chart& chart, const Tb0Layout& layout, int width) {
  DrawText(cr, chart.title, kLeft, 28.0, kTitleText);
  DrawText(cr, chart.period, kLeft, 50.0, kSubtitleText);
  // The title and period are drawn even without panels, but front() and back() below need at least
  // one.
  if (layout.panels.empty()) return;
  const Rect& first = layout.panels.front().plot;
  const std::vector<TimeTick> ticks =
      TimeAxisTicks(chart.dated, layout.time.start, layout.time.end, first.width);
  for (std::size_t i = 0; i < chart.panels.size(); ++i) {
    DrawPanel(cr, chart, layout, layout.panels[i], chart.panels[i], ticks);
  }
  // The time labels under the last panel.
  const Rect& last = layout.panels.back().plot;
  // The labels appear once, under the lowest panel, and hold for those above because the plots
  // share their left edge and width.
  DrawTimeLabels(cr, ticks, layout.time, last);
  if (!chart.dated) {
    TextStyle caption = kPanelNote;
    caption.align = Align::kRight;
    DrawText(cr, "data line", static_cast<double>(width) - kRight, last.bottom() + 33.0, caption);
  }
}

}  // namespace ensim_plot
