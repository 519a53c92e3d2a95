/*
 * Turns values into colours by interpolating between fixed anchors, and uses that one mapping both
 * for a grid of cells and for the bar that explains it, so the two agree when given the same
 * `ValueAxis`. A value becomes a share of the axis range, then a colour, then for cells a packed
 * pixel in an image that cairo stretches over the target area. The bar is built from thin strips,
 * with ticks, caption and "no data" swatch placed by offsets from its edges. Text is measured in
 * the styles it is drawn in, so the computed boxes match the picture.
 */
#include "colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ensim_plot {
namespace {

const TextStyle kLabel{11.0, false, kInk, Align::kLeft};
const TextStyle kCaption{11.0, false, kMutedInk, Align::kCentre};

// Shares must rise strictly from 0 to 1: ScaleColour divides by the difference of neighbours and
// relies on the last entry to catch a share of 1.
struct Anchor {
  double share;
  Colour colour;
};
constexpr std::array<Anchor, 5> kScale = {{{0.00, {0.19, 0.07, 0.39}},
                                           {0.25, {0.16, 0.36, 0.60}},
                                           {0.50, {0.13, 0.58, 0.55}},
                                           {0.75, {0.49, 0.78, 0.30}},
                                           {1.00, {0.98, 0.89, 0.14}}}};

// A pixel of a cairo RGB24 image.
std::uint32_t Pixel(const Colour& colour) {
  const auto channel = [](double c) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
  };
  return 0xff000000u | channel(colour.red) << 16 | channel(colour.green) << 8 |
         channel(colour.blue);
}

// The cell (of `count`) at the centre of pixel `pixel` of `pixels`.
std::size_t CellAt(int pixel, int pixels, std::size_t count) {
  const auto cell = static_cast<std::size_t>((pixel + 0.5) * static_cast<double>(count) / pixels);
  return std::min(cell, count - 1);
}

}  // namespace

Colour ScaleColour(double share) {
  // NaN and both infinities become share 0, which also covers the division by a zero span in
  // PaintCells.
  share = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
  for (std::size_t i = 1; i < kScale.size(); ++i) {
    if (share <= kScale[i].share) {
      const Anchor& a = kScale[i - 1];
      const Anchor& b = kScale[i];
      // A share of 0.6 lies between the anchors 0.50 and 0.75, so t is 0.4 and red is 0.13 + 0.4 *
      // 0.36 = 0.274.
      const double t = (share - a.share) / (b.share - a.share);
      return {a.colour.red + t * (b.colour.red - a.colour.red),
              a.colour.green + t * (b.colour.green - a.colour.green),
              a.colour.blue + t * (b.colour.blue - a.colour.blue)};
    }
  }
  return kScale.back().colour;
}

void PaintCells(cairo_t* cr, const Rect& area, const Cells& cells, const ValueAxis& scale) {
  if (cells.rows == 0 || cells.columns == 0) return;
  // 1000 columns over a width of 300.4 give 301 pixels; 10 columns give 10, which cairo_scale then
  // enlarges.
  const int width = static_cast<int>(
      std::min<double>(static_cast<double>(cells.columns), std::max(1.0, std::ceil(area.width))));
  const int height = static_cast<int>(
      std::min<double>(static_cast<double>(cells.rows), std::max(1.0, std::ceil(area.height))));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    // Cairo needs a flush before its pixels are written directly, and cairo_surface_mark_dirty
    // afterwards.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const double span = scale.high - scale.low;
    for (int y = 0; y < height; ++y) {
      const std::size_t row = CellAt(y, height, cells.rows);
      // The stride counts bytes and may include padding, so the row offset is added before the
      // cast to 32-bit pixels.
      auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        const float value = cells.value(row, CellAt(x, width, cells.columns));
        line[x] = cells.has_value(value) ? Pixel(ScaleColour((value - scale.low) / span))
                                         : Pixel(kNoData);
      }
    }
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, area.left, area.top);
    cairo_scale(cr, area.width / width, area.height / height);
    cairo_set_source_surface(cr, image, 0.0, 0.0);
    // Nearest keeps cell edges sharp instead of blending neighbours; it is set on the current
    // source, so it must follow cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Also runs when creation failed, as cairo then returns an error surface that may be destroyed.
  cairo_surface_destroy(image);
}

int MostColourBarTicks(double length) {
  // A length of 100 holds 4 whole spacings of 24, hence 5 ticks, one more than the gaps.
  const double spans = std::isfinite(length) ? std::floor(length / kTickSpacing) : 0.0;
  return static_cast<int>(std::clamp(spans + 1.0, 3.0, 6.0));
}

double CaptionLength(cairo_t* cr, std::string_view caption) {
  return TextWidth(cr, caption, kCaption);
}

namespace {

// The widest label of the round values of `scale`.
double WidestLabel(cairo_t* cr, const ValueAxis& scale) {
  double widest = 0.0;
  for (const double value : scale.Ticks()) {
    widest = std::max(widest, TextWidth(cr, TickText(value, scale.step), kLabel));
  }
  return widest;
}

constexpr double kLabelOffset = 7.0;     // from the bar's right edge to its labels
constexpr double kCaptionOffset = 12.0;  // from the widest label to the caption's middle
constexpr double kCaptionAbove = 9.0;    // from the caption's baseline across to the bar

}  // namespace

CaptionPlace CaptionPlaceOf(cairo_t* cr, const Rect& bar, std::string_view caption) {
  return CaptionLength(cr, caption) <= bar.height ? CaptionPlace::kAlong : CaptionPlace::kAcross;
}

Rect CaptionBox(cairo_t* cr, const Rect& bar, const ValueAxis& scale, std::string_view caption,
                CaptionPlace place) {
  const double length = CaptionLength(cr, caption);
  constexpr double kHeight = 11.0;
  if (place == CaptionPlace::kAcross) {
    const double right = bar.left + kColourBarRoom;
    // The box starts 18 above the bar and ends 7 above it, 2 below the baseline, leaving room for
    // descenders.
    return {right - length, bar.top - kCaptionAbove - kHeight + 2.0, length, kHeight};
  }
  const double middle = bar.right() + kLabelOffset + WidestLabel(cr, scale) + kCaptionOffset;
  // Width and height are swapped because the text is turned.
  return {middle - kHeight / 2.0, bar.top + (bar.height - length) / 2.0, kHeight, length};
}

void DrawColourBar(cairo_t* cr, const Rect& bar, const ValueAxis& scale, std::string_view caption,
                   bool any_missing, CaptionPlace place) {
  constexpr int kSteps = 128;
  for (int i = 0; i < kSteps; ++i) {
    const double share = (i + 0.5) / kSteps;
    const double top = bar.bottom() - bar.height * (i + 1) / kSteps;
    // The extra 0.5 overlaps the strip below, drawn just before, so no seam shows between them.
    FillRect(cr, {bar.left, top, bar.width, bar.height / kSteps + 0.5}, ScaleColour(share));
  }
  StrokeFrame(cr, bar, kFrame);
  const double span = scale.high - scale.low;
  for (const double value : scale.Ticks()) {
    const double y = bar.bottom() - (value - scale.low) / span * bar.height;
    StrokeLine(cr, bar.right(), y, bar.right() + 4.0, y, kFrame, 1.0);
    DrawText(cr, TickText(value, scale.step), bar.right() + kLabelOffset, y + 4.0, kLabel);
  }
  if (!caption.empty()) {
    const Rect box = CaptionBox(cr, bar, scale, caption, place);
    if (place == CaptionPlace::kAlong) {
      DrawUpwardText(cr, caption, box.left + box.width / 2.0, box.top + box.height / 2.0, kCaption);
    } else {
      TextStyle across = kCaption;
      // The copy is right-aligned so that the text ends at the box's right edge.
      across.align = Align::kRight;
      DrawText(cr, caption, box.right(), bar.top - kCaptionAbove, across);
    }
  }
  if (any_missing) {
    FillRect(cr, {bar.left, bar.bottom() + 12.0, bar.width, 10.0}, kNoData, true);
    DrawText(cr, "no data", bar.right() + kLabelOffset, bar.bottom() + 21.0, kLabel);
  }
}

}  // namespace ensim_plot
