#include "r2c_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "EF_Module.h"
#include "colour_scale.h"
#include "options.h"

namespace ensim_plot {
namespace {

constexpr double kHeading = 28.0;       // the map's name above it
constexpr double kCoordinates = 50.0;   // corner coordinates and a note below it
constexpr double kShortestBar = 120.0;  // beside a map lower than this
constexpr double kLongestBar = 260.0;   // beside a map higher than this
// A default picture's maps.
constexpr double kMapArea = 400.0 * 400.0;
constexpr double kWidestMap = 1200.0 - 2.0 * kR2cMargin - kColourBarGap - kColourBarRoom;
constexpr double kHighestMap = 800.0;
constexpr double kNarrowestPicture = 560.0;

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

// The length of the colour bar beside a map `map_height` high, whose caption is
// `caption` long: the map's height within kShortestBar to kLongestBar, longer when the
// caption needs it (up to kHighestMap).
double BarLength(double map_height, double caption) {
  const double length = std::clamp(map_height, kShortestBar, kLongestBar);
  return std::max(length, std::min(caption + 8.0, kHighestMap));
}

}  // namespace

std::string AttributeUnits(const EF_Module::Attribute& attribute) {
  const std::string_view units = attribute.units.trimmed();
  return units == "Unknown" ? std::string() : std::string(units);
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
  double map_width = std::sqrt(kMapArea * ratio);
  double map_height = map_width / ratio;
  if (width) {
    map_width = std::max(
        (*width - 2.0 * kR2cMargin) / static_cast<double>(columns) - kColourBarGap - kColourBarRoom,
        20.0);
    map_height = map_width / ratio;
  } else if (height) {
    map_height = std::max((*height - kR2cTitleHeight - kR2cMargin) / static_cast<double>(rows) -
                              kHeading - kCoordinates,
                          20.0);
    map_width = map_height * ratio;
  } else {
    const double shrink = std::min({1.0, kWidestMap / map_width, kHighestMap / map_height});
    map_width *= shrink;
    map_height *= shrink;
  }

  MeasuringContext measure;
  double bar = 0.0;
  for (const std::size_t attribute : attributes) {
    const double caption = CaptionLength(measure.get(), ColourBarCaption(input, attribute));
    bar = std::max(bar, BarLength(map_height, caption));
  }
  const double cell_width = map_width + kColourBarGap + kColourBarRoom;
  const double cell_height = kHeading + std::max(map_height, bar + kNoDataRoom) + kCoordinates;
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
  const double room_width = std::max(cell_width - kColourBarGap - kColourBarRoom, 20.0);
  const double room_height = std::max(cell_height - kHeading - kCoordinates, 20.0);

  MeasuringContext measure;
  R2cLayout layout;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    R2cLayout::Map map;
    map.attribute = attributes[i];
    const double left = kR2cMargin + static_cast<double>(i % columns) * cell_width;
    const double top = kR2cTitleHeight + static_cast<double>(i / columns) * cell_height + kHeading;
    double map_width = room_width;
    double map_height = map_width / ratio;
    if (map_height > room_height) {
      map_height = room_height;
      map_width = map_height * ratio;
    }
    map.area = {left, top, map_width, map_height};

    // The bar and the grey of "no data" below it stay within the map's room, though the
    // bar may reach below a low map.
    map.caption = ColourBarCaption(input, map.attribute);
    const double bar =
        std::max(std::min(BarLength(map_height, CaptionLength(measure.get(), map.caption)),
                          room_height - kNoDataRoom),
                 kShortestColourBar);
    map.colour_bar = {left + map_width + kColourBarGap, top, kColourBarWidth, bar};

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
