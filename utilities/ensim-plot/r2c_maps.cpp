/*
 * Paints a picture of attribute grids on a cairo context: the title and subtitle lines first, then
 * one map for each entry of the layout. SelectAttributes turns the user's selectors into indices
 * into attList; a layout made from them carries each index to DrawMap, which looks up the name,
 * units and values by it. Places, colour scales and placed stations are used just as the layout
 * holds them, so the layout has to be made from the same input that is drawn.
 */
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

const TextStyle kMapName{13.0, true, kInk, Align::kLeft};
const TextStyle kMapNote{12.0, false, kMutedInk, Align::kLeft};
const TextStyle kLabel{11.0, false, kMutedInk, Align::kLeft};

// `value`, a coordinate computed from single-precision header fields, to their precision.
std::string Number(double value) {
  // Seven significant digits hide the noise of widening a float: 0.1f becomes 0.10000000149 as a
  // double and prints as 0.1.
  char text[64];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

// The note below the map: the cells without a value or with fewer frames, the station
// names left out.
std::string MapNote(const R2cInput& input, std::size_t attribute, std::size_t missing,
                    std::size_t cells, std::size_t names_left_out) {
  std::string note;
  const auto add = [&note](const std::string& text) {
    note += (note.empty() ? "" : "  ·  ") + text;
  };
  if (missing > 0) {
    add(std::to_string(missing) + " of " + std::to_string(cells) + " cells without a value");
  }
  // The list may be shorter than the attributes; one without an entry counts as having no
  // incomplete cells.
  const std::size_t incomplete =
      attribute < input.incomplete.size() ? input.incomplete[attribute] : 0;
  if (incomplete > 0) {
    const bool sum = input.summary == Summary::kSum;
    add(std::to_string(incomplete) + (incomplete == 1 ? " cell lacks" : " cells lack") +
        " some frames" + (sum ? ": no sum" : ": mean of the rest"));
  }
  if (names_left_out > 0) {
    add(std::to_string(names_left_out) +
        (names_left_out == 1 ? " station name left out" : " station names left out") +
        " (no room)");
  }
  return note;
}

void DrawMap(cairo_t* cr, const R2cInput& input, const R2cLayout::Map& map) {
  const EF_Module::R2CParam& header = input.header;
  const EF_Module::Attribute& attribute = header.ensim.attList[map.attribute];
  const std::vector<float>& values = attribute.val;
  const std::size_t missing = static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](float v) { return !HasGridValue(v); }));

  // Heading: name and units; below the map the cells without a value.
  const Rect& area = map.area;
  // The offsets used here, 9 above the map and 15 and 32 below it, have to stay within the bands
  // the layout reserves, 28 above and 50 below.
  const double baseline = area.top - 9.0;
  const std::string name(attribute.name.trimmed());
  DrawText(cr, name, area.left, baseline, kMapName);
  // Keeps the width of the name, and then of the units, to tell later whether the y coordinate
  // still fits on this line.
  double heading = TextWidth(cr, name, kMapName);
  const std::string units = AttributeUnits(attribute);
  if (!units.empty()) {
    DrawText(cr, units, area.left + heading + 10.0, baseline, kMapNote);
    heading += 10.0 + TextWidth(cr, units, kMapNote);
  }
  const std::string note =
      MapNote(input, map.attribute, missing, values.size(), NamesLeftOut(map.stations));
  if (!note.empty()) DrawText(cr, note, area.left, area.bottom() + 32.0, kMapNote);

  const auto columns = static_cast<std::size_t>(header.xCount);
  const auto rows = static_cast<std::size_t>(header.yCount);
  Cells cells;
  cells.rows = rows;
  cells.columns = columns;
  // Row 1 of the file is the southern edge, at the bottom of the map.
  cells.value = [&](std::size_t from_top, std::size_t column) {
    // Flips the rows: with 3 rows of 4 columns, the top row's column 1 is (3 - 1 - 0) * 4 + 1 = 9,
    // in the last row stored.
    const std::size_t at = (rows - 1 - from_top) * columns + column;
    // A grid with fewer values than cells shows the rest as cells without a value instead of
    // reading past the end.
    return at < values.size() ? values[at] : kNoGridValue;
  };
  cells.has_value = HasGridValue;
  // The cells go first, since the frame and the stations are drawn over them. The lambda refers to
  // locals of this function, so `cells` must not outlive it.
  PaintCells(cr, area, cells, map.scale);
  StrokeFrame(cr, area, kFrame);

  // Corner coordinates: the origin at the lower left, the far edges at the right and top;
  // on a map too narrow for them beside each other and the heading, the far edges follow
  // the origin on its line.
  const double x_end = header.xOrigin + header.xCount * static_cast<double>(header.xDelta);
  // The cast makes the product a double, so that it is not rounded to single precision before the
  // origin is added.
  const double y_end = header.yOrigin + header.yCount * static_cast<double>(header.yDelta);
  const std::string origin = Number(header.xOrigin) + ", " + Number(header.yOrigin);
  const std::string x_text = "x " + Number(x_end);
  const std::string y_text = "y " + Number(y_end);
  constexpr double kApart = 12.0;
  // The line below must hold the origin and the x end, the heading line the name, units and y end.
  // If either is too long, both ends move: on a map 200 wide, 110 + 12 + 70 fits below, but 140 +
  // 12 + 60 does not fit above.
  const bool at_corners =
      TextWidth(cr, origin, kLabel) + kApart + TextWidth(cr, x_text, kLabel) <= area.width &&
      heading + kApart + TextWidth(cr, y_text, kLabel) <= area.width;
  if (at_corners) {
    TextStyle label = kLabel;
    DrawText(cr, origin, area.left, area.bottom() + 15.0, label);
    label.align = Align::kRight;
    DrawText(cr, x_text, area.right(), area.bottom() + 15.0, label);
    DrawText(cr, y_text, area.right(), area.top - 9.0, label);
  } else {
    DrawText(cr, origin + " to " + Number(x_end) + ", " + Number(y_end), area.left,
             area.bottom() + 15.0, kLabel);
  }

  DrawStations(cr, area, map.stations);
  if (map.any_value) DrawColourBar(cr, map.colour_bar, map.scale, map.caption, missing > 0);
}

// The grid and the stations marked on it.
std::string Subtitle(const R2cInput& input, const Stations* stations) {
  const EF_Module::R2CParam& h = input.header;
  std::string text = std::to_string(h.xCount) + " × " + std::to_string(h.yCount) + " cells of " +
                     Number(h.xDelta) + " × " + Number(h.yDelta);
  text += "  ·  " + std::string(h.coordSys.projection.trimmed());
  if (h.coordSys.zone != 0) text += " zone " + std::to_string(h.coordSys.zone);
  if (stations != nullptr) {
    // On a unit square MapPoint returns fractions of the grid, so the count does not depend on any
    // map's size: an x of 1250 on a grid from 1000 to 1500 gives 0.5.
    const Rect unit{0.0, 0.0, 1.0, 1.0};
    std::size_t outside = 0;
    for (const StationMark& mark : stations->marks) {
      const auto [x, y] = MapPoint(h, unit, mark.x, mark.y);
      // Marks on the edge count as inside, as in PlaceStations. The negated test also counts a NaN
      // position as outside, which x < 0.0 || x > 1.0 would miss.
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
  // Takes the attributes in use from the first on without skipping any, so that a position in
  // `names` is also the index into attList.
  for (std::size_t i = 0; i < EF_Module::AttributesInUse(ensim); ++i) {
    names.emplace_back(ensim.attList[i].name.trimmed());
  }
  return SelectByNameOrNumber(names, selectors, input.path, "attribute");
}

void DrawR2c(cairo_t* cr, const R2cInput& input, const R2cLayout& layout,
             const Stations* stations) {
  std::string title = std::filesystem::path(input.path).filename().string();
  const std::string_view name = input.header.ensim.name.trimmed();
  if (!name.empty() && name != "Unknown") title += "  ·  " + std::string(name);
  DrawText(cr, title, kR2cMargin, 28.0, kTitleText);
  DrawText(cr, Subtitle(input, stations), kR2cMargin, 50.0, kSubtitleText);
  // Which frames the maps show.
  DrawText(cr, input.span.empty() ? input.shows : input.span, kR2cMargin, 68.0, kSubtitleText);
  for (const R2cLayout::Map& map : layout.maps) DrawMap(cr, input, map);
}

}  // namespace ensim_plot
