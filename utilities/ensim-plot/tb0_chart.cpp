/*
 * Builds a chart from a tb0 file already read. MakeTb0Chart first picks the lines inside the
 * period and keeps their indices, then copies those same lines from each selected column into a
 * panel, so entry i of a panel's values belongs to entry i of chart.x. The period text and the
 * title are made from the partly filled chart: the text needs the times and the step, the title
 * also the panels, which fixes the order of the steps.
 */
#include "tb0_chart.h"

#include <cmath>

#include "axes.h"
#include "plot_error.h"
#include "selection.h"
#include "titles.h"

namespace ensim_plot {
namespace {

// The elevation the library gives a column that no ":Elevation" line gave one.
constexpr float kNoElevation = -999.0f;

// "51.05° N, 114.07° W, 1084 m" for a latitude-longitude header, "x 590000, y 5650000"
// otherwise; an unknown elevation (-999) is left out. "no position" for a column at the
// converter's latitudes of a station without a position.
std::string PlaceOf(const Tb0Input& input, std::size_t column) {
  const EF_Module::TB0ColumnMetaData& columns = input.columns;
  std::string place;
  const float* x = ColumnEntry(columns.colLocX, column);
  const float* y = ColumnEntry(columns.colLocY, column);
  const bool lat_long = EF_Module::IsLatLong(input.header.coordSys.projection);
  // A position needs both coordinates; with one missing, the place can still be the elevation
  // alone. South and west are negative: x -114.07 and y 51.05 give "51.05° N, 114.07° W".
  if (x != nullptr && y != nullptr) {
    // The elevation of such a column is no station's either.
    if (lat_long && IsNoPositionLatitude(*y)) return "no position";
    if (lat_long) {
      place = FixedText(std::abs(*y), 2) + "° " + (*y < 0 ? "S" : "N") + ", " +
              FixedText(std::abs(*x), 2) + "° " + (*x < 0 ? "W" : "E");
    } else {
      place = "x " + FixedText(*x, 0) + ", y " + FixedText(*y, 0);
    }
  }
  const float* elevation = ColumnEntry(columns.elevation, column);
  if (elevation != nullptr && *elevation != kNoElevation) {
    place += (place.empty() ? "" : ", ") + FixedText(*elevation, 0) + " m";
  }
  return place;
}

// The columns that `selectors` name, in their order, each once.
std::vector<std::size_t> SelectColumns(const Tb0Input& input,
                                       const std::vector<std::string>& selectors) {
  std::vector<std::string> names;
  for (std::size_t c = 0; c < input.series.values.size(); ++c) {
    // A column without a name gets "?" as a placeholder, so that indices in names still match the
    // columns.
    const auto* name = ColumnEntry(input.columns.colName, c);
    names.emplace_back(name != nullptr ? std::string(name->trimmed()) : "?");
  }
  return SelectByNameOrNumber(names, selectors, input.path, "column");
}

std::string PeriodText(const Tb0Chart& chart, std::size_t lines) {
  const std::string count = std::to_string(lines) + (lines == 1 ? " line" : " lines");
  if (!chart.dated)
    return "lines " + FixedText(chart.x.front(), 0) + " to " + FixedText(chart.x.back(), 0) +
           " (no start date in the header)";
  // The clock time is shown for steps under a day and for a first line off midnight; daily lines
  // starting at hour 48 leave remainder 0 and show dates only.
  const bool with_time = chart.step < 24.0 || std::fmod(chart.x.front(), 24.0) != 0.0;
  return DateText(chart.x.front(), with_time) + " to " + DateText(chart.x.back(), with_time) +
         " (" + count + ", every " + FixedText(chart.step, 0) + " h)";
}

// The quantity of the columns drawn when they share units that tell one, the years of
// the lines drawn, the file's name and its :Name (titles.h).
std::string Tb0Title(const Tb0Input& input, const Tb0Chart& chart,
                     const std::vector<std::size_t>& kept) {
  std::string quantity;
  for (const Tb0Panel& panel : chart.panels) {
    if (panel.units != chart.panels.front().units) {
      quantity.clear();
      break;
    }
    quantity = QuantityOf(panel.units);
  }
  const std::vector<EF_Module::TimeStamp>& times = input.series.times;
  // Checked before kept indexes times; otherwise two zeros make PictureTitle leave the years out.
  const bool dated = chart.dated && !kept.empty() && kept.back() < times.size();
  return PictureTitle(quantity, dated ? times[kept.front()].year : 0,
                      dated ? times[kept.back()].year : 0, input.path, input.header.name.trimmed());
}

}  // namespace

bool IsAmount(std::string_view units) {
  const std::string lower = Lower(units);
  // Without a slash, find gives npos and the whole text is kept; "mm/h" is cut to "mm". The view
  // points into lower, which must therefore outlive it.
  const std::string_view amount = std::string_view(lower).substr(0, lower.find('/'));
  return amount == "mm" || amount == "cm" || amount == "in";
}

Tb0Chart MakeTb0Chart(const Tb0Input& input, const Options& options) {
  const EF_Module::TB0Series& series = input.series;
  if (series.values.empty()) throw PlotError(input.path + ": the header names no columns");
  // The first column's length serves as the line count for all columns, so each must hold at least
  // as many values.
  const std::size_t lines = series.values.front().size();
  if (lines == 0) throw PlotError(input.path + ": no data lines to draw");

  Tb0Chart chart;
  chart.dated = !series.times.empty();
  chart.step = chart.dated ? input.header.deltaT : 1.0;

  // The lines within the period.
  if ((options.from || options.to) && !chart.dated) {
    throw PlotError(input.path +
                    ": --from and --to need a series with times (:StartDate and :DeltaT)");
  }
  const double from = options.from ? HoursOf(*options.from) : -HUGE_VAL;
  // The bound is exclusive and lies 24 hours after --to, so a line at 23:00 of that day is kept
  // and one at the next midnight is not.
  const double to = options.to ? HoursOf(*options.to) + 24.0 : HUGE_VAL;
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < lines; ++k) {
    const double x = chart.dated ? HoursOf(series.times[k]) : static_cast<double>(k + 1);
    if (x >= from && x < to) {
      kept.push_back(k);
      chart.x.push_back(x);
    }
  }
  // Only a dated series can get here: without times both bounds are infinite and every line is
  // kept, so times.front() exists.
  if (kept.empty()) {
    throw PlotError(input.path + ": no data line in the period asked for (the series runs from " +
                    DateText(HoursOf(series.times.front()), false) + " to " +
                    DateText(HoursOf(series.times.back()), false) + ")");
  }
  chart.period = PeriodText(chart, kept.size());

  for (const std::size_t c : SelectColumns(input, options.columns)) {
    Tb0Panel panel;
    const auto* column_name = ColumnEntry(input.columns.colName, c);
    panel.name = column_name != nullptr ? std::string(column_name->trimmed())
                                        : "column " + std::to_string(c + 1);
    const auto* units = ColumnEntry(input.columns.colUnits, c);
    panel.units = units != nullptr ? ShownUnits(units->trimmed()) : "";
    panel.place = PlaceOf(input, c);
    panel.bars = IsAmount(panel.units);
    for (const std::size_t k : kept) {
      const float value = series.values[c][k];
      panel.values.push_back(value);
      // Markers stay in values, which keeps the panel aligned with chart.x; they are only counted
      // here.
      if (EF_Module::IsMissingValueMarker(value)) ++panel.missing;
    }
    chart.panels.push_back(std::move(panel));
  }
  chart.title = Tb0Title(input, chart, kept);
  return chart;
}

}  // namespace ensim_plot
