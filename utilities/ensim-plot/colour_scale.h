// The colour scale of the r2c maps and the tb0 heat map: cells painted in the colour of
// their value, cells without a value grey, and the colour bar that says what the colours
// are.
#ifndef TARNVALE_ENSIM_PLOT_COLOUR_SCALE_H_
#define TARNVALE_ENSIM_PLOT_COLOUR_SCALE_H_

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string_view>

#include "axes.h"
#include "drawing.h"

namespace ensim_plot {

// The colour of the share `share` (0 to 1, clamped) of the colour scale: from deep
// purple through blue, teal and green to yellow.
Colour ScaleColour(double share);

// A grid of `rows` x `columns` cells to paint: `value(row, column)`, row 0 at the top;
// `has_value` tells the cells that have a value from those without.
struct Cells {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::function<float(std::size_t row, std::size_t column)> value;
  bool (*has_value)(float) = nullptr;
};

// Paints `cells` over `area`, as an image of at most one pixel per cell each way whose
// pixels take the cell at their centre: a cell with a value in its colour on `scale`,
// one without in kNoData.
void PaintCells(cairo_t* cr, const Rect& area, const Cells& cells, const ValueAxis& scale);

// Where a colour bar's caption goes: reading upwards beside its round values, or, where
// the bar is shorter than the caption, across above the bar, ending where the bar's room
// ends (kColourBarRoom).
enum class CaptionPlace { kAlong, kAcross };

// The place for `caption` beside `bar`: along it when it is no longer than the bar.
CaptionPlace CaptionPlaceOf(cairo_t* cr, const Rect& bar, std::string_view caption);

// The box that `caption` covers at `place` beside `bar` of `scale`.
Rect CaptionBox(cairo_t* cr, const Rect& bar, const ValueAxis& scale, std::string_view caption,
                CaptionPlace place);

// Draws a colour bar in `bar` for `scale` (low at the bottom), its round values at the
// right, `caption` at `place`, and below it the grey of cells without a value, marked
// "no data", when `any_missing`.
void DrawColourBar(cairo_t* cr, const Rect& bar, const ValueAxis& scale, std::string_view caption,
                   bool any_missing, CaptionPlace place = CaptionPlace::kAlong);

// The gap between a map and its colour bar, and the width of the bar.
inline constexpr double kColourBarGap = 14.0;
inline constexpr double kColourBarWidth = 16.0;
// The room a colour bar takes right of its left edge, caption included.
inline constexpr double kColourBarRoom = 96.0;
// The room below a colour bar for the grey of cells without a value and its "no data".
inline constexpr double kNoDataRoom = 24.0;
// The least distance between two round values along a colour bar, which keeps their
// labels (11 pixels high) apart.
inline constexpr double kTickSpacing = 24.0;

// The shortest colour bar: three round values kTickSpacing apart, which any range of
// values can be given.
inline constexpr double kShortestColourBar = 2.0 * kTickSpacing;

// The most round values (3 to 6) that a colour bar of `length` (at least
// kShortestColourBar) can show kTickSpacing apart.
int MostColourBarTicks(double length);

// The length that the caption of a colour bar takes along it.
double CaptionLength(cairo_t* cr, std::string_view caption);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_COLOUR_SCALE_H_
