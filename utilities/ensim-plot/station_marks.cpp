#include "station_marks.h"

#include <numbers>

#include "plot_error.h"
#include "selection.h"
#include "tb0_input.h"

namespace ensim_plot {
namespace {

const TextStyle kName{10.5, true, kInk, Align::kLeft};
constexpr double kDotRadius = 3.5;

template <class Element>
const Element* At(const std::vector<Element>& array, std::size_t index) {
  return index < array.size() ? &array[index] : nullptr;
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
    const float* x = At(columns.colLocX, c);
    const float* y = At(columns.colLocY, c);
    if (x == nullptr || y == nullptr || (lat_long && IsNoPositionLatitude(*y))) {
      ++stations.without_position;
      continue;
    }
    const auto* name = At(columns.colName, c);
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

std::size_t DrawStations(cairo_t* cr, const EF_Module::R2CParam& grid, const Rect& area,
                         const std::vector<StationMark>& marks) {
  std::size_t outside = 0;
  for (const StationMark& mark : marks) {
    const auto [px, py] = MapPoint(grid, area, mark.x, mark.y);
    if (!(px >= area.left && px <= area.right() && py >= area.top && py <= area.bottom())) {
      ++outside;
      continue;
    }
    cairo_new_path(cr);
    cairo_arc(cr, px, py, kDotRadius, 0.0, 2.0 * std::numbers::pi);
    SetColour(cr, {1.0, 1.0, 1.0});
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, px, py, kDotRadius - 1.5, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
    DrawHaloText(cr, mark.name, px + kDotRadius + 3.0, py - kDotRadius, kName);
  }
  return outside;
}

}  // namespace ensim_plot
