#include "r2c_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "EF_Module.h"
#include "colour_scale.h"
#include "options.h"
#include "titles.h"

namespace ensim_plot {
namespace {

constexpr double kHeading = 28.0;  // the map's name above it
// Below the map: its x labels, scale bar and note.
constexpr double kBelowMap = kMapNoteBaseline + 6.0;
// A default picture's maps.
constexpr double kMapArea = 400.0 * 400.0;
constexpr double kWidestMap = 1200.0 - 2.0 * kR2cMargin - kColourBarGap - kColourBarRoom;
constexpr double kHighestMap = 800.0;
constexpr double kNarrowestPicture = 560.0;
constexpr double kSmallestMap = 20.0;

// The columns and rows in which `maps` maps (at least one) are arranged, row by row:
// about as many columns as rows.
std::pair<std::size_t, std::size_t> Arrangement(std::size_t maps) {
  const std::size_t count = std::max<std::size_t>(maps, 1);
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  return {columns, (count + columns - 1) / columns};
}

// The grid's width over its height on the ground; cells without a size are taken as
// squares, and so is a grid whose shape is no finite number.
double GroundRatio(const EF_Module::R2CParam& header) {
  const double dx = header.xDelta > 0.0f ? header.xDelta : 1.0;
  const double dy = header.yDelta > 0.0f ? header.yDelta : 1.0;
  const double ratio = (header.xCount * dx) / (header.yCount * dy);
  return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

// The colour bar of a map `map_height` high: as tall, or the shortest that keeps three
// round values apart.
double BarLength(double map_height) {
  return std::max(map_height, kShortestColourBar);
}

// The room right of a map: the gap to its colour bar and the bar's room.
constexpr double kBarSide = kColourBarGap + kColourBarRoom;

}  // namespace

std::string AttributeUnits(const EF_Module::Attribute& attribute) {
  const std::string_view units = attribute.units.trimmed();
  return units == "Unknown" ? std::string() : ShownUnits(units);
}

std::string ColourBarCaption(const R2cInput& input, std::size_t attribute) {
  const std::string units = AttributeUnits(input.header.ensim.attList[attribute]);
  if (input.shows.empty()) return units;
  return units.empty() ? input.shows : input.shows + ", " + units;
}

std::pair<int, int> R2cPictureSize(const R2cInput& input,
                                   const std::vector<std::size_t>& attributes,
                                   std::optional<int> width, std::optional<int> height) {
  if (width && height) return {*width, *height};
  const auto [columns, rows] = Arrangement(attributes.size());
  const double ratio = GroundRatio(input.header);
  MeasuringContext measure;
  double map_width = std::sqrt(kMapArea * ratio);
  double map_height = map_width / ratio;
  if (width) {
    // The y labels' room of the widest map there could be, then the map beside it.
    const double room = (*width - 2.0 * kR2cMargin) / static_cast<double>(columns) - kBarSide;
    const double labels = YLabelRoom(measure.get(), input.header, std::max(room, 1.0) / ratio);
    map_width = std::max(room - labels, kSmallestMap);
    map_height = map_width / ratio;
  } else if (height) {
    map_height = std::max(
        (*height - kR2cTitleHeight - kR2cMargin) / static_cast<double>(rows) - kHeading - kBelowMap,
        kSmallestMap);
    map_width = map_height * ratio;
  } else {
    const double shrink = std::min({1.0, kWidestMap / map_width, kHighestMap / map_height});
    map_width *= shrink;
    map_height *= shrink;
  }

  const double labels = YLabelRoom(measure.get(), input.header, map_height);
  const double cell_width = labels + map_width + kBarSide;
  const double cell_height =
      kHeading + std::max(map_height + kBelowMap, BarLength(map_height) + kNoDataRoom);
  const auto side = [](double pixels) {
    return static_cast<int>(std::clamp(std::ceil(pixels), static_cast<double>(kMinSide),
                                       static_cast<double>(kMaxSide)));
  };
  return {width.value_or(side(std::max(2.0 * kR2cMargin + static_cast<double>(columns) * cell_width,
                                       kNarrowestPicture))),
          height.value_or(
              side(kR2cTitleHeight + kR2cMargin + static_cast<double>(rows) * cell_height))};
}

R2cLayout LayOutR2c(const R2cInput& input, const std::vector<std::size_t>& attributes, int width,
                    int height, const Stations* stations) {
  const EF_Module::R2CParam& header = input.header;
  const auto [columns, rows] = Arrangement(attributes.size());
  const double cell_width = (width - 2.0 * kR2cMargin) / static_cast<double>(columns);
  const double cell_height = (height - kR2cTitleHeight - kR2cMargin) / static_cast<double>(rows);
  const double ratio = GroundRatio(header);
  MeasuringContext measure;
  const double room_height = std::max(cell_height - kHeading - kBelowMap, kSmallestMap);
  // The labels of the highest map that fits: the finest ticks, the widest labels.
  const double labels = YLabelRoom(measure.get(), header, room_height);
  const double room_width = std::max(cell_width - labels - kBarSide, kSmallestMap);

  R2cLayout layout;
  layout.width = width;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    R2cLayout::Map map;
    map.attribute = attributes[i];
    const double left = kR2cMargin + static_cast<double>(i % columns) * cell_width + labels;
    const double top = kR2cTitleHeight + static_cast<double>(i / columns) * cell_height + kHeading;
    double map_width = room_width;
    double map_height = map_width / ratio;
    if (map_height > room_height) {
      map_height = room_height;
      map_width = map_height * ratio;
    }
    map.area = {left, top, map_width, map_height};
    map.axes = ChooseMapAxes(measure.get(), header, map.area);

    map.caption = ColourBarCaption(input, map.attribute);
    const double bar = BarLength(map_height);
    map.colour_bar = {left + map_width + kColourBarGap, top, kColourBarWidth, bar};
    map.caption_place = CaptionPlaceOf(measure.get(), map.colour_bar, map.caption);

    const std::optional<std::pair<double, double>> range =
        ValueRange(header.ensim.attList[map.attribute].val, HasGridValue);
    map.any_value = range.has_value();
    const auto [low, high] = range.value_or(std::pair{0.0, 0.0});
    map.scale = ChooseValueAxis(low, high, false, MostColourBarTicks(bar), false);
    if (stations != nullptr) {
      map.stations = PlaceStations(measure.get(), header, map.area, stations->marks);
    }
    layout.maps.push_back(map);
  }
  return layout;
}

}  // namespace ensim_plot
