#include "station_marks.h"

#include <algorithm>
#include <iterator>
#include <numbers>
#include <utility>

#include "plot_error.h"
#include "selection.h"
#include "tb0_input.h"

namespace ensim_plot {
namespace {

const TextStyle kName{10.5, true, kInk, Align::kLeft};
constexpr double kDotRadius = 3.5;

bool Within(const Rect& box, const Rect& area) {
  return box.left >= area.left && box.right() <= area.right() && box.top >= area.top &&
         box.bottom() <= area.bottom();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// How far `box` moves to lie within `area`: a box wider than the area to its left edge,
// one higher than the area to its middle.
std::pair<double, double> IntoArea(const Rect& box, const Rect& area) {
  const double dx = box.width > area.width
                        ? area.left - box.left
                        : std::clamp(box.left, area.left, area.right() - box.width) - box.left;
  const double dy = box.height > area.height
                        ? area.top + (area.height - box.height) / 2.0 - box.top
                        : std::clamp(box.top, area.top, area.bottom() - box.height) - box.top;
  return {dx, dy};
}

std::string SystemText(const EF_Module::CoordSysParam& system) {
  std::string text(system.projection.trimmed());
  if (!EF_Module::IsLatLong(system.projection) && system.zone != 0) {
    text += " zone " + std::to_string(system.zone);
  }
  return text;
}

}  // namespace

Stations ReadStations(const std::string& path) {
  const Tb0Input input = ReadTb0Input(path, Tb0Part::kHeader);
  const EF_Module::TB0ColumnMetaData& columns = input.columns;
  Stations stations;
  stations.path = path;
  stations.coordSys = input.header.coordSys;
  const bool lat_long = EF_Module::IsLatLong(input.header.coordSys.projection);
  const auto count = static_cast<std::size_t>(std::max(columns.colCount, 0));
  for (std::size_t c = 0; c < count; ++c) {
    const float* x = ColumnEntry(columns.colLocX, c);
    const float* y = ColumnEntry(columns.colLocY, c);
    if (x == nullptr || y == nullptr || (lat_long && IsNoPositionLatitude(*y))) {
      ++stations.without_position;
      continue;
    }
    const auto* name = ColumnEntry(columns.colName, c);
    stations.marks.push_back({name != nullptr && !name->trimmed().empty()
                                  ? std::string(name->trimmed())
                                  : "column " + std::to_string(c + 1),
                              *x, *y});
  }
  return stations;
}

void CheckSameCoordinates(const Stations& stations, const EF_Module::R2CParam& grid,
                          const std::string& grid_path) {
  const EF_Module::CoordSysParam& a = stations.coordSys;
  const EF_Module::CoordSysParam& b = grid.coordSys;
  const bool same =
      EF_Module::IsLatLong(a.projection)
          ? EF_Module::IsLatLong(b.projection)
          : Lower(a.projection.trimmed()) == Lower(b.projection.trimmed()) && a.zone == b.zone;
  if (!same) {
    throw PlotError(stations.path + ": the stations' positions are in " + SystemText(a) +
                    ", the grid of " + grid_path + " in " + SystemText(b) +
                    ": they cannot be marked on it");
  }
}

std::pair<double, double> MapPoint(const EF_Module::R2CParam& grid, const Rect& area, double x,
                                   double y) {
  const double width = grid.xCount * static_cast<double>(grid.xDelta);
  const double height = grid.yCount * static_cast<double>(grid.yDelta);
  return {area.left + (x - grid.xOrigin) / width * area.width,
          area.bottom() - (y - grid.yOrigin) / height * area.height};
}

std::vector<PlacedStation> PlaceStations(cairo_t* cr, const EF_Module::R2CParam& grid,
                                         const Rect& area, const std::vector<StationMark>& marks) {
  std::vector<PlacedStation> placed;
  for (const StationMark& mark : marks) {
    const auto [px, py] = MapPoint(grid, area, mark.x, mark.y);
    if (!(px >= area.left && px <= area.right() && py >= area.top && py <= area.bottom())) {
      continue;
    }
    // The ink box of the name drawn from (0, 0), with its outline.
    Rect ink = TextBox(cr, mark.name, 0.0, 0.0, kName);
    ink = {ink.left - kHaloWidth, ink.top - kHaloWidth, ink.width + 2.0 * kHaloWidth,
           ink.height + 2.0 * kHaloWidth};
    const double advance = TextWidth(cr, mark.name, kName);
    const double beside = kDotRadius + 3.0;
    const double above = py - kDotRadius - 1.0 - ink.bottom();  // baselines
    const double below = py + kDotRadius + 1.0 - ink.top;
    // Where the name may start, and its baseline, in order: right of the dot and left of
    // it, beside its top, then beside its bottom; centred above it and below it. The name
    // takes the first place within the map that covers no name placed before, else the
    // first within the map, else the first moved into the map.
    const std::pair<double, double> places[] = {
        {px + beside, py - kDotRadius}, {px - beside - advance, py - kDotRadius},
        {px + beside, below},           {px - beside - advance, below},
        {px - advance / 2.0, above},    {px - advance / 2.0, below}};
    const auto box_at = [&ink](double x, double baseline) {
      return Rect{x + ink.left, baseline + ink.top, ink.width, ink.height};
    };
    const auto free = [&placed](const Rect& box) {
      return std::none_of(placed.begin(), placed.end(),
                          [&box](const PlacedStation& other) { return Overlap(box, other.label); });
    };
    const auto first_where = [&](auto fits) {
      return std::find_if(std::begin(places), std::end(places),
                          [&](const auto& at) { return fits(box_at(at.first, at.second)); });
    };
    auto at = first_where([&](const Rect& box) { return Within(box, area) && free(box); });
    if (at == std::end(places)) {
      at = first_where([&](const Rect& box) { return Within(box, area); });
    }
    auto [text_x, baseline] = at != std::end(places) ? *at : places[0];
    if (at == std::end(places)) {
      const auto [dx, dy] = IntoArea(box_at(text_x, baseline), area);
      text_x += dx;
      baseline += dy;
    }
    placed.push_back({mark.name, px, py, text_x, baseline, box_at(text_x, baseline)});
  }
  return placed;
}

void DrawStations(cairo_t* cr, const Rect& area, const std::vector<PlacedStation>& stations) {
  for (const PlacedStation& station : stations) {
    cairo_new_path(cr);
    cairo_arc(cr, station.x, station.y, kDotRadius, 0.0, 2.0 * std::numbers::pi);
    SetColour(cr, {1.0, 1.0, 1.0});
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, station.x, station.y, kDotRadius - 1.5, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
  }
  // The names over all the dots, and never beyond the map.
  cairo_save(cr);
  cairo_rectangle(cr, area.left, area.top, area.width, area.height);
  cairo_clip(cr);
  for (const PlacedStation& station : stations) {
    DrawHaloText(cr, station.name, station.text_x, station.baseline, kName);
  }
  cairo_restore(cr);
}

}  // namespace ensim_plot
