#include "r2c_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "EF_Module.h"
#include "colour_scale.h"
#include "selection.h"

namespace ensim_plot {
namespace {

constexpr double kTitleHeight = 80.0;  // title and two lines of subtitle
constexpr double kMargin = 20.0;
constexpr double kHeading = 28.0;      // the map's name above it
constexpr double kCoordinates = 40.0;  // corner coordinates and a note below it
constexpr double kBarGap = 14.0;       // between the map and its colour bar
constexpr double kBarWidth = 16.0;
constexpr double kMapWidth = 520.0;  // one map's cell in a default picture
constexpr double kMapHeight = 440.0;

const TextStyle kTitle{18.0, true, kInk, Align::kLeft};
const TextStyle kSubtitle{13.0, false, kMutedInk, Align::kLeft};
const TextStyle kMapName{13.0, true, kInk, Align::kLeft};
const TextStyle kMapNote{12.0, false, kMutedInk, Align::kLeft};
const TextStyle kLabel{11.0, false, kMutedInk, Align::kLeft};

// `value`, a coordinate computed from single-precision header fields, to their precision.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string UnitsOf(const EF_Module::Attribute& attribute) {
  const std::string_view units = attribute.units.trimmed();
  return units == "Unknown" ? std::string() : std::string(units);
}

// The note below the map: the cells without a value or with fewer frames.
std::string MapNote(const R2cInput& input, std::size_t attribute, std::size_t missing,
                    std::size_t cells) {
  std::string note;
  const auto add = [&note](const std::string& text) {
    note += (note.empty() ? "" : "  ·  ") + text;
  };
  if (missing > 0) {
    add(std::to_string(missing) + " of " + std::to_string(cells) + " cells without a value");
  }
  const std::size_t incomplete =
      attribute < input.incomplete.size() ? input.incomplete[attribute] : 0;
  if (incomplete > 0) {
    const bool sum = input.summary == Summary::kSum;
    add(std::to_string(incomplete) + (incomplete == 1 ? " cell lacks" : " cells lack") +
        " some frames" + (sum ? ": no sum" : ": mean of the rest"));
  }
  return note;
}

void DrawMap(cairo_t* cr, const R2cInput& input, const R2cLayout::Map& map,
             const Stations* stations) {
  const EF_Module::R2CParam& header = input.header;
  const EF_Module::Attribute& attribute = header.ensim.attList[map.attribute];
  const std::vector<float>& values = attribute.val;
  const std::size_t missing = static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](float v) { return !HasGridValue(v); }));

  // Heading: name and units; below the map the cells without a value.
  const Rect& area = map.area;
  const double baseline = area.top - 9.0;
  const std::string name(attribute.name.trimmed());
  DrawText(cr, name, area.left, baseline, kMapName);
  const std::string units = UnitsOf(attribute);
  if (!units.empty()) {
    DrawText(cr, units, area.left + TextWidth(cr, name, kMapName) + 10.0, baseline, kMapNote);
  }
  const std::string note = MapNote(input, map.attribute, missing, values.size());
  if (!note.empty()) DrawText(cr, note, area.left, area.bottom() + 32.0, kMapNote);

  const auto columns = static_cast<std::size_t>(header.xCount);
  const auto rows = static_cast<std::size_t>(header.yCount);
  Cells cells;
  cells.rows = rows;
  cells.columns = columns;
  // Row 1 of the file is the southern edge, at the bottom of the map.
  cells.value = [&](std::size_t from_top, std::size_t column) {
    const std::size_t at = (rows - 1 - from_top) * columns + column;
    return at < values.size() ? values[at] : kNoGridValue;
  };
  cells.has_value = HasGridValue;
  PaintCells(cr, area, cells, map.scale);
  StrokeFrame(cr, area, kFrame);

  // Corner coordinates: the origin at the lower left, the far edges at the right and top.
  const double x_end = header.xOrigin + header.xCount * static_cast<double>(header.xDelta);
  const double y_end = header.yOrigin + header.yCount * static_cast<double>(header.yDelta);
  TextStyle label = kLabel;
  DrawText(cr, Number(header.xOrigin) + ", " + Number(header.yOrigin), area.left,
           area.bottom() + 15.0, label);
  label.align = Align::kRight;
  DrawText(cr, "x " + Number(x_end), area.right(), area.bottom() + 15.0, label);
  DrawText(cr, "y " + Number(y_end), area.right(), area.top - 9.0, label);

  if (stations != nullptr) DrawStations(cr, header, area, stations->marks);
  if (map.any_value) {
    DrawColourBar(cr, map.colour_bar, map.scale, ColourBarCaption(input, map.attribute),
                  missing > 0);
  }
}

// The columns and rows in which `maps` maps (at least one) are arranged, row by row:
// about as many columns as rows.
std::pair<std::size_t, std::size_t> Arrangement(std::size_t maps) {
  const std::size_t count = std::max<std::size_t>(maps, 1);
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  return {columns, (count + columns - 1) / columns};
}

// The grid and the stations marked on it.
std::string Subtitle(const R2cInput& input, const Stations* stations) {
  const EF_Module::R2CParam& h = input.header;
  std::string text = std::to_string(h.xCount) + " × " + std::to_string(h.yCount) + " cells of " +
                     Number(h.xDelta) + " × " + Number(h.yDelta);
  text += "  ·  " + std::string(h.coordSys.projection.trimmed());
  if (h.coordSys.zone != 0) text += " zone " + std::to_string(h.coordSys.zone);
  if (stations != nullptr) {
    const Rect unit{0.0, 0.0, 1.0, 1.0};
    std::size_t outside = 0;
    for (const StationMark& mark : stations->marks) {
      const auto [x, y] = MapPoint(h, unit, mark.x, mark.y);
      if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0)) ++outside;
    }
    const std::size_t count = stations->marks.size();
    text += "  ·  " + std::to_string(count) + (count == 1 ? " station" : " stations");
    if (outside > 0) text += " (" + std::to_string(outside) + " outside)";
  }
  return text;
}

}  // namespace

std::vector<std::size_t> SelectAttributes(const R2cInput& input,
                                          const std::vector<std::string>& selectors) {
  const EF_Module::EnSimParam& ensim = input.header.ensim;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < EF_Module::AttributesInUse(ensim); ++i) {
    names.emplace_back(ensim.attList[i].name.trimmed());
  }
  return SelectByNameOrNumber(names, selectors, input.path, "attribute");
}

std::pair<int, int> DefaultR2cSize(std::size_t maps) {
  const auto [columns, rows] = Arrangement(maps);
  return {static_cast<int>(2.0 * kMargin + static_cast<double>(columns) * kMapWidth),
          static_cast<int>(kTitleHeight + kMargin + static_cast<double>(rows) * kMapHeight)};
}

R2cLayout LayOutR2c(const R2cInput& input, const std::vector<std::size_t>& attributes, int width,
                    int height) {
  const EF_Module::R2CParam& header = input.header;
  const auto [columns, rows] = Arrangement(attributes.size());
  const double cell_width = (width - 2.0 * kMargin) / static_cast<double>(columns);
  const double cell_height = (height - kTitleHeight - kMargin) / static_cast<double>(rows);

  // The grid's shape on the ground; cells without a size are taken as squares.
  const double dx = header.xDelta > 0.0f ? header.xDelta : 1.0;
  const double dy = header.yDelta > 0.0f ? header.yDelta : 1.0;
  const double ground_ratio = (header.xCount * dx) / (header.yCount * dy);

  R2cLayout layout;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    R2cLayout::Map map;
    map.attribute = attributes[i];
    const double left = kMargin + static_cast<double>(i % columns) * cell_width;
    const double top = kTitleHeight + static_cast<double>(i / columns) * cell_height + kHeading;
    const double room_width = std::max(cell_width - kBarGap - kColourBarRoom, 20.0);
    const double room_height = std::max(cell_height - kHeading - kCoordinates - 10.0, 20.0);
    double map_width = room_width;
    double map_height = map_width / ground_ratio;
    if (map_height > room_height) {
      map_height = room_height;
      map_width = map_height * ground_ratio;
    }
    map.area = {left, top, map_width, map_height};
    map.colour_bar = {left + map_width + kBarGap, top, kBarWidth, std::min(map_height, 260.0)};

    const std::optional<std::pair<double, double>> range =
        ValueRange(header.ensim.attList[map.attribute].val, HasGridValue);
    map.any_value = range.has_value();
    const auto [low, high] = range.value_or(std::pair{0.0, 0.0});
    map.scale = ChooseValueAxis(low, high, false, 6, false);
    layout.maps.push_back(map);
  }
  return layout;
}

std::string ColourBarCaption(const R2cInput& input, std::size_t attribute) {
  const std::string units = UnitsOf(input.header.ensim.attList[attribute]);
  if (input.shows.empty()) return units;
  return units.empty() ? input.shows : input.shows + ", " + units;
}

void DrawR2c(cairo_t* cr, const R2cInput& input, const R2cLayout& layout,
             const Stations* stations) {
  std::string title = std::filesystem::path(input.path).filename().string();
  const std::string_view name = input.header.ensim.name.trimmed();
  if (!name.empty() && name != "Unknown") title += "  ·  " + std::string(name);
  DrawText(cr, title, kMargin, 28.0, kTitle);
  DrawText(cr, Subtitle(input, stations), kMargin, 50.0, kSubtitle);
  // Which frames the maps show.
  DrawText(cr, input.span.empty() ? input.shows : input.span, kMargin, 68.0, kSubtitle);
  for (const R2cLayout::Map& map : layout.maps) DrawMap(cr, input, map, stations);
}

}  // namespace ensim_plot
