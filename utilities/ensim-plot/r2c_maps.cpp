#include "r2c_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "EF_Module.h"
#include "plot_error.h"
#include "selection.h"

namespace ensim_plot {
namespace {

constexpr double kTitleHeight = 64.0;
constexpr double kMargin = 20.0;
constexpr double kHeading = 28.0;      // the map's name above it
constexpr double kCoordinates = 22.0;  // corner coordinates below it
constexpr double kBarRoom = 90.0;      // colour bar and its labels right of it
constexpr double kBarWidth = 16.0;
constexpr double kMapWidth = 520.0;  // one map's cell in a default picture
constexpr double kMapHeight = 440.0;

const TextStyle kTitle{18.0, true, kInk, Align::kLeft};
const TextStyle kSubtitle{13.0, false, kMutedInk, Align::kLeft};
const TextStyle kMapName{13.0, true, kInk, Align::kLeft};
const TextStyle kMapNote{12.0, false, kMutedInk, Align::kLeft};
const TextStyle kLabel{11.0, false, kInk, Align::kLeft};

struct Anchor {
  double share;
  Colour colour;
};
constexpr std::array<Anchor, 5> kScale = {{{0.00, {0.19, 0.07, 0.39}},
                                           {0.25, {0.16, 0.36, 0.60}},
                                           {0.50, {0.13, 0.58, 0.55}},
                                           {0.75, {0.49, 0.78, 0.30}},
                                           {1.00, {0.98, 0.89, 0.14}}}};

bool HasValue(float value) {
  return std::isfinite(value) && !EF_Module::IsMissingValueMarker(value);
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// A pixel of a cairo RGB24 image.
std::uint32_t Pixel(const Colour& colour) {
  const auto channel = [](double c) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
  };
  return 0xff000000u | channel(colour.red) << 16 | channel(colour.green) << 8 |
         channel(colour.blue);
}

// The grid of `values` (xCount x yCount, row 1 first) as an image of at most the map's
// pixels, row 1 at the bottom; each pixel takes the cell at its centre.
cairo_surface_t* GridImage(const EF_Module::R2CParam& header, const std::vector<float>& values,
                           const R2cLayout::Map& map) {
  const auto columns = static_cast<std::size_t>(header.xCount);
  const auto rows = static_cast<std::size_t>(header.yCount);
  const int width = static_cast<int>(
      std::min<double>(static_cast<double>(columns), std::max(1.0, std::ceil(map.area.width))));
  const int height = static_cast<int>(
      std::min<double>(static_cast<double>(rows), std::max(1.0, std::ceil(map.area.height))));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const double span = map.scale.high - map.scale.low;
  for (int y = 0; y < height; ++y) {
    const auto from_top = static_cast<std::size_t>((y + 0.5) * static_cast<double>(rows) / height);
    const std::size_t row = rows - 1 - std::min(from_top, rows - 1);
    auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const auto column = std::min(
          static_cast<std::size_t>((x + 0.5) * static_cast<double>(columns) / width), columns - 1);
      const std::size_t at = row * columns + column;
      const float value = at < values.size() ? values[at] : -999.0f;
      line[x] =
          HasValue(value) ? Pixel(ScaleColour((value - map.scale.low) / span)) : Pixel(kNoData);
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

void DrawColourBar(cairo_t* cr, const R2cLayout::Map& map, bool any_missing) {
  const Rect& bar = map.colour_bar;
  constexpr int kSteps = 128;
  for (int i = 0; i < kSteps; ++i) {
    const double share = (i + 0.5) / kSteps;
    const double top = bar.bottom() - bar.height * (i + 1) / kSteps;
    FillRect(cr, {bar.left, top, bar.width, bar.height / kSteps + 0.5}, ScaleColour(share));
  }
  StrokeFrame(cr, bar, kFrame);
  const double span = map.scale.high - map.scale.low;
  for (const double value : map.scale.Ticks()) {
    const double y = bar.bottom() - (value - map.scale.low) / span * bar.height;
    StrokeLine(cr, bar.right(), y, bar.right() + 4.0, y, kFrame, 1.0);
    DrawText(cr, TickText(value, map.scale.step), bar.right() + 7.0, y + 4.0, kLabel);
  }
  if (any_missing) {
    FillRect(cr, {bar.left, bar.bottom() + 12.0, bar.width, 10.0}, kNoData, true);
    DrawText(cr, "no data", bar.right() + 7.0, bar.bottom() + 21.0, kLabel);
  }
}

void DrawMap(cairo_t* cr, const R2cInput& input, const R2cLayout::Map& map) {
  const EF_Module::R2CParam& header = input.header;
  const EF_Module::Attribute& attribute = header.ensim.attList[map.attribute];
  const std::vector<float>& values = attribute.val;
  const std::size_t missing = static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](float v) { return !HasValue(v); }));

  // Heading: name, units and the cells without a value.
  const Rect& area = map.area;
  const double baseline = area.top - 9.0;
  const std::string name(attribute.name.trimmed());
  DrawText(cr, name, area.left, baseline, kMapName);
  std::string note;
  const std::string_view units = attribute.units.trimmed();
  if (!units.empty() && units != "Unknown") note = std::string(units);
  if (missing > 0) {
    note += (note.empty() ? "" : "  ·  ") + std::to_string(missing) + " of " +
            std::to_string(values.size()) + " cells without a value";
  }
  if (!note.empty()) {
    DrawText(cr, note, area.left + TextWidth(cr, name, kMapName) + 10.0, baseline, kMapNote);
  }

  cairo_surface_t* image = GridImage(header, values, map);
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_save(cr);
    cairo_translate(cr, area.left, area.top);
    cairo_scale(cr, area.width / cairo_image_surface_get_width(image),
                area.height / cairo_image_surface_get_height(image));
    cairo_set_source_surface(cr, image, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(image);

  StrokeFrame(cr, area, kFrame);

  // Corner coordinates: the origin at the lower left, the far edges at the right and top.
  const double x_end = header.xOrigin + header.xCount * static_cast<double>(header.xDelta);
  const double y_end = header.yOrigin + header.yCount * static_cast<double>(header.yDelta);
  TextStyle label = kLabel;
  label.colour = kMutedInk;
  DrawText(cr, Number(header.xOrigin) + ", " + Number(header.yOrigin), area.left,
           area.bottom() + 15.0, label);
  label.align = Align::kRight;
  DrawText(cr, "x " + Number(x_end), area.right(), area.bottom() + 15.0, label);
  DrawText(cr, "y " + Number(y_end), area.right(), area.top - 9.0, label);

  if (map.any_value) DrawColourBar(cr, map, missing > 0);
}

// The columns and rows in which `maps` maps (at least one) are arranged, row by row:
// about as many columns as rows.
std::pair<std::size_t, std::size_t> Arrangement(std::size_t maps) {
  const std::size_t count = std::max<std::size_t>(maps, 1);
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  return {columns, (count + columns - 1) / columns};
}

std::string Subtitle(const R2cInput& input) {
  const EF_Module::R2CParam& h = input.header;
  std::string text = std::to_string(h.xCount) + " × " + std::to_string(h.yCount) + " cells of " +
                     Number(h.xDelta) + " × " + Number(h.yDelta);
  text += "  ·  " + std::string(h.coordSys.projection.trimmed());
  if (h.coordSys.zone != 0) text += " zone " + std::to_string(h.coordSys.zone);
  if (input.frame) {
    text += "  ·  frame " + std::to_string(input.frame->frameNumber) + ", " +
            DateText(input.frame->timeStamp, true);
  }
  return text;
}

}  // namespace

Colour ScaleColour(double share) {
  share = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
  for (std::size_t i = 1; i < kScale.size(); ++i) {
    if (share <= kScale[i].share) {
      const Anchor& a = kScale[i - 1];
      const Anchor& b = kScale[i];
      const double t = (share - a.share) / (b.share - a.share);
      return {a.colour.red + t * (b.colour.red - a.colour.red),
              a.colour.green + t * (b.colour.green - a.colour.green),
              a.colour.blue + t * (b.colour.blue - a.colour.blue)};
    }
  }
  return kScale.back().colour;
}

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
    const double room_width = std::max(cell_width - kBarRoom - 10.0, 20.0);
    const double room_height = std::max(cell_height - kHeading - kCoordinates - 10.0, 20.0);
    double map_width = room_width;
    double map_height = map_width / ground_ratio;
    if (map_height > room_height) {
      map_height = room_height;
      map_width = map_height * ground_ratio;
    }
    map.area = {left, top, map_width, map_height};
    map.colour_bar = {left + map_width + 14.0, top, kBarWidth, std::min(map_height, 260.0)};

    const std::optional<std::pair<double, double>> range =
        ValueRange(header.ensim.attList[map.attribute].val);
    map.any_value = range.has_value();
    const auto [low, high] = range.value_or(std::pair{0.0, 0.0});
    map.scale = ChooseValueAxis(low, high, false, 6, false);
    layout.maps.push_back(map);
  }
  return layout;
}

void DrawR2c(cairo_t* cr, const R2cInput& input, const R2cLayout& layout) {
  std::string title = std::filesystem::path(input.path).filename().string();
  const std::string_view name = input.header.ensim.name.trimmed();
  if (!name.empty() && name != "Unknown") title += "  ·  " + std::string(name);
  DrawText(cr, title, kMargin, 28.0, kTitle);
  DrawText(cr, Subtitle(input), kMargin, 50.0, kSubtitle);
  for (const R2cLayout::Map& map : layout.maps) DrawMap(cr, input, map);
}

}  // namespace ensim_plot
