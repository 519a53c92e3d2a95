#include "station_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <utility>

#include "plot_error.h"
#include "selection.h"
#include "tb0_input.h"

namespace ensim_plot {
namespace {

const TextStyle kName{10.5, true, kInk, Align::kLeft};
const TextStyle kSmallName{8.5, true, kInk, Align::kLeft};
constexpr double kDotRadius = 3.5;
constexpr double kDotOutline = 1.5;
// How much farther from its dot a name with a leader line stands, each way it moves.
constexpr double kLeaderLength = 12.0;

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

Rect DotBox(double x, double y) {
  constexpr double kReach = kDotRadius + kDotOutline / 2.0;
  return {x - kReach, y - kReach, 2.0 * kReach, 2.0 * kReach};
}

namespace {

// A place for a name: where it starts, its baseline, and its side of the dot.
struct NamePlace {
  double text_x = 0.0;
  double baseline = 0.0;
  NameSide side = NameSide::kRight;
};

// The places beside the dot at (px, py) for a name of `ink` (its box drawn from (0, 0))
// and `advance`, in order: right of the dot and left of it, beside its top, then beside
// its bottom; centred above it and below it. `off` moves each that far again away from
// the dot, sideways and up or down.
std::array<NamePlace, 6> PlacesBeside(double px, double py, const Rect& ink, double advance,
                                      double off) {
  const double beside = kDotRadius + 3.0 + off;
  const double above = py - kDotRadius - 1.0 - off - ink.bottom();  // baselines
  const double below = py + kDotRadius + 1.0 + off - ink.top;
  const double top = py - kDotRadius - off;
  return {{{px + beside, top, NameSide::kRight},
           {px - beside - advance, top, NameSide::kLeft},
           {px + beside, below, NameSide::kRightBelow},
           {px - beside - advance, below, NameSide::kLeftBelow},
           {px - advance / 2.0, above, NameSide::kAbove},
           {px - advance / 2.0, below, NameSide::kBelow}}};
}

// The ink box of `name` in `style` drawn from (0, 0), with its outline.
Rect OutlinedInk(cairo_t* cr, const std::string& name, const TextStyle& style) {
  const Rect ink = TextBox(cr, name, 0.0, 0.0, style);
  return {ink.left - kHaloWidth, ink.top - kHaloWidth, ink.width + 2.0 * kHaloWidth,
          ink.height + 2.0 * kHaloWidth};
}

Rect BoxAt(const Rect& ink, double x, double baseline) {
  return {x + ink.left, baseline + ink.top, ink.width, ink.height};
}

}  // namespace

std::vector<PlacedStation> PlaceStations(cairo_t* cr, const EF_Module::R2CParam& grid,
                                         const Rect& area, const std::vector<StationMark>& marks) {
  std::vector<PlacedStation> placed;
  for (const StationMark& mark : marks) {
    const auto [px, py] = MapPoint(grid, area, mark.x, mark.y);
    if (!(px >= area.left && px <= area.right() && py >= area.top && py <= area.bottom())) {
      continue;
    }
    PlacedStation station;
    station.name = mark.name;
    station.x = px;
    station.y = py;
    placed.push_back(station);
  }
  // Every dot is known before the first name is placed, so that no name covers one.
  std::vector<Rect> taken;
  for (const PlacedStation& station : placed) taken.push_back(DotBox(station.x, station.y));
  for (std::size_t s = 0; s < placed.size(); ++s) {
    PlacedStation& station = placed[s];
    const auto free = [&](const Rect& box) {
      for (std::size_t t = 0; t < taken.size(); ++t) {
        if (t != s && Overlap(box, taken[t])) return false;
      }
      return true;
    };
    // The first place within the map that covers nothing, for the name in `style`.
    const auto place_in = [&](const TextStyle& style, double off) -> std::optional<NamePlace> {
      const Rect ink = OutlinedInk(cr, station.name, style);
      const double advance = TextWidth(cr, station.name, style);
      for (const NamePlace& at : PlacesBeside(station.x, station.y, ink, advance, off)) {
        const Rect box = BoxAt(ink, at.text_x, at.baseline);
        if (Within(box, area) && free(box)) return at;
      }
      return std::nullopt;
    };
    const auto take = [&](const NamePlace& at, const TextStyle& style, bool leader) {
      station.side = at.side;
      station.smaller = style.size != kName.size;
      station.leader = leader;
      station.text_x = at.text_x;
      station.baseline = at.baseline;
      station.label = BoxAt(OutlinedInk(cr, station.name, style), at.text_x, at.baseline);
      taken.push_back(station.label);
    };

    if (const std::optional<NamePlace> at = place_in(kName, 0.0)) {
      take(*at, kName, false);
      continue;
    }
    // A name with no place beside its dot within the map: moved into the map from the
    // right of the dot.
    const Rect ink = OutlinedInk(cr, station.name, kName);
    const std::array<NamePlace, 6> beside =
        PlacesBeside(station.x, station.y, ink, TextWidth(cr, station.name, kName), 0.0);
    const bool any_within = std::any_of(beside.begin(), beside.end(), [&](const NamePlace& at) {
      return Within(BoxAt(ink, at.text_x, at.baseline), area);
    });
    if (!any_within) {
      NamePlace moved = beside[0];
      const auto [dx, dy] = IntoArea(BoxAt(ink, moved.text_x, moved.baseline), area);
      moved.text_x += dx;
      moved.baseline += dy;
      moved.side = NameSide::kMovedIn;
      if (free(BoxAt(ink, moved.text_x, moved.baseline))) {
        take(moved, kName, false);
        continue;
      }
    }
    if (const std::optional<NamePlace> at = place_in(kSmallName, 0.0)) {
      take(*at, kSmallName, false);
    } else if (const std::optional<NamePlace> off = place_in(kName, kLeaderLength)) {
      take(*off, kName, true);
    } else {
      station.side = NameSide::kNone;
      station.label = Rect{station.x, station.y, 0.0, 0.0};
    }
  }
  return placed;
}

void DrawStations(cairo_t* cr, const Rect& area, const std::vector<PlacedStation>& stations) {
  // The leader lines under the dots: from the dot's edge to the nearest point of the name.
  for (const PlacedStation& station : stations) {
    if (!station.leader) continue;
    const Rect& label = station.label;
    const double to_x = std::clamp(station.x, label.left, label.right());
    const double to_y = std::clamp(station.y, label.top, label.bottom());
    const double length = std::hypot(to_x - station.x, to_y - station.y);
    if (length <= kDotRadius) continue;
    const double from = kDotRadius / length;
    StrokeLine(cr, station.x + (to_x - station.x) * from, station.y + (to_y - station.y) * from,
               to_x, to_y, kInk, 1.0);
  }
  for (const PlacedStation& station : stations) {
    cairo_new_path(cr);
    cairo_arc(cr, station.x, station.y, kDotRadius, 0.0, 2.0 * std::numbers::pi);
    SetColour(cr, {1.0, 1.0, 1.0});
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, kDotOutline);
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
    if (station.side == NameSide::kNone) continue;
    DrawHaloText(cr, station.name, station.text_x, station.baseline,
                 station.smaller ? kSmallName : kName);
  }
  cairo_restore(cr);
}

std::size_t NamesLeftOut(const std::vector<PlacedStation>& stations) {
  return static_cast<std::size_t>(
      std::count_if(stations.begin(), stations.end(),
                    [](const PlacedStation& station) { return station.side == NameSide::kNone; }));
}

}  // namespace ensim_plot
