/*
 * Draws the finished picture: the title and two subtitle lines at fixed baselines, then each map
 * with its texts, cells, axes, stations and colour bar. Places and scales come ready from the
 * layout, so the input passed for drawing has to be the one the layout was made from: each map
 * finds its values by an index into that input's attribute list. Attribute selection comes first,
 * as its indices are what the layout stores. The text helpers build each line from the parts that
 * apply and leave out the rest.
 */
#include "r2c_maps.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "EF_Module.h"
#include "colour_scale.h"
#include "map_axes.h"
#include "selection.h"
#include "titles.h"

namespace ensim_plot {
namespace {

const TextStyle kMapName{13.0, true, kInk, Align::kLeft};
const TextStyle kMapNote{12.0, false, kMutedInk, Align::kLeft};

// `value`, a cell size from a single-precision header field, to its precision (seven
// digits), in fixed point: "0.5", "2000", "15000000".
std::string Number(double value) {
  // The logarithm of zero is infinite, and converting an infinity or NaN to int is undefined, so
  // these values leave here.
  if (value == 0.0 || !std::isfinite(value)) return FixedText(value, 0);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  // Seven digits less those before the point: 0.5 has magnitude -1 and gets 7 decimals, 2000 has
  // magnitude 3 and gets 3. From ten million up the difference is negative and is held at 0.
  std::string text = FixedText(value, std::clamp(6 - magnitude, 0, 12));
  // Zeros go only when there is a point; without this test "15000000" would shrink to "15".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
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
  // An attribute beyond the end of the list counts as having no incomplete cells.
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
  // Used twice: for the note's count and to tell the colour bar whether grey cells occur.
  const std::size_t missing = static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](float v) { return !HasGridValue(v); }));

  // Heading: name and units; below the map the cells without a value.
  const Rect& area = map.area;
  const double baseline = area.top - 9.0;
  const std::string name(attribute.name.trimmed());
  DrawText(cr, name, area.left, baseline, kMapName);
  const std::string units = AttributeUnits(attribute);
  if (!units.empty()) {
    // The name is measured in the bold style it is drawn in, so the units start 10 pixels after
    // its end.
    DrawText(cr, units, area.left + TextWidth(cr, name, kMapName) + 10.0, baseline, kMapNote);
  }
  const std::string note =
      MapNote(input, map.attribute, missing, values.size(), NamesLeftOut(map.stations));
  if (!note.empty()) DrawText(cr, note, area.left, area.bottom() + kMapNoteBaseline, kMapNote);

  const auto columns = static_cast<std::size_t>(header.xCount);
  const auto rows = static_cast<std::size_t>(header.yCount);
  Cells cells;
  cells.rows = rows;
  cells.columns = columns;
  // Row 1 of the file is the southern edge, at the bottom of the map.
  cells.value = [&](std::size_t from_top, std::size_t column) {
    // With 3 rows of 4 columns, the top left cell reads index 8 and the bottom row reads 0 to 3.
    const std::size_t at = (rows - 1 - from_top) * columns + column;
    return at < values.size() ? values[at] : kNoGridValue;
  };
  cells.has_value = HasGridValue;
  // The cells go first, as the frame, axes and stations are drawn over them. The lookup holds
  // references to locals, so it must not be kept beyond this call.
  PaintCells(cr, area, cells, map.scale);
  StrokeFrame(cr, area, kFrame);

  DrawMapAxes(cr, area, map.axes, kScaleBarTop);

  DrawStations(cr, area, map.stations);
  // Without a value the layout chose the scale from 0 to 0, which says nothing about the grid, so
  // the bar is left out.
  if (map.any_value) {
    DrawColourBar(cr, map.colour_bar, map.scale, map.caption, missing > 0, map.caption_place);
  }
}

// The quantity of the one map (its attribute's name, or what its units tell), the years
// of its frames, the file's name and its :Name (titles.h); without the :Name when the
// picture is too narrow for it.
std::string R2cTitle(cairo_t* cr, const R2cInput& input, const R2cLayout& layout) {
  // Stays empty when there are several maps, as no single quantity describes them.
  std::string quantity;
  if (layout.maps.size() == 1) {
    const EF_Module::Attribute& attribute = input.header.ensim.attList[layout.maps[0].attribute];
    const std::string_view name = attribute.name.trimmed();
    quantity = name.empty() || name == "Unknown" ? QuantityOf(attribute.units.trimmed())
                                                 : std::string(name);
  }
  const std::string title = PictureTitle(quantity, input.first_year, input.last_year, input.path,
                                         input.header.ensim.name.trimmed());
  if (TextWidth(cr, title, kTitleText) <= layout.width - 2.0 * kR2cMargin) return title;
  return PictureTitle(quantity, input.first_year, input.last_year, input.path, "");
}

// The grid and the stations marked on it.
std::string Subtitle(const R2cInput& input, const Stations* stations) {
  const EF_Module::R2CParam& h = input.header;
  std::string text = std::to_string(h.xCount) + " × " + std::to_string(h.yCount) + " cells of " +
                     Number(h.xDelta) + " × " + Number(h.yDelta);
  text += "  ·  " + std::string(h.coordSys.projection.trimmed());
  if (h.coordSys.zone != 0) text += " zone " + std::to_string(h.coordSys.zone);
  if (CoordinatesOf(h).first == Coordinate::kKilometres) text += ", axes in km";
  if (stations != nullptr) {
    // On a unit square MapPoint gives fractions of the grid's sides, so the count does not depend
    // on any map's size.
    const Rect unit{0.0, 0.0, 1.0, 1.0};
    std::size_t outside = 0;
    for (const StationMark& mark : stations->marks) {
      const auto [x, y] = MapPoint(h, unit, mark.x, mark.y);
      // Negated so that a NaN, which fails every comparison, counts as outside; PlaceStations
      // tests in the same way.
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
  // An attribute without a name still gets an entry, which keeps the positions in names equal to
  // the indices in attList.
  for (std::size_t i = 0; i < EF_Module::AttributesInUse(ensim); ++i) {
    names.emplace_back(ensim.attList[i].name.trimmed());
  }
  return SelectByNameOrNumber(names, selectors, input.path, "attribute");
}

void DrawR2c(cairo_t* cr, const R2cInput& input, const R2cLayout& layout,
             const Stations* stations) {
  DrawText(cr, R2cTitle(cr, input, layout), kR2cMargin, 28.0, kTitleText);
  DrawText(cr, Subtitle(input, stations), kR2cMargin, 50.0, kSubtitleText);
  // Which frames the maps show.
  DrawText(cr, input.span.empty() ? input.shows : input.span, kR2cMargin, 68.0, kSubtitleText);
  for (const R2cLayout::Map& map : layout.maps) DrawMap(cr, input, map);
}

}  // namespace ensim_plot
