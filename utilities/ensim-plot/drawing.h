// Small drawing helpers shared by the tb0 panels and the r2c maps: colours, rectangles
// and text in cairo's own text API with the generic "sans-serif" family, which
// fontconfig resolves to whatever font the system has.
#ifndef TARNVALE_ENSIM_PLOT_DRAWING_H_
#define TARNVALE_ENSIM_PLOT_DRAWING_H_

#include <cairo.h>

#include <string>
#include <string_view>

namespace ensim_plot {

struct Colour {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
};

// The colours of the pictures, named by what they show.
inline constexpr Colour kInk{0.13, 0.13, 0.13};          // titles and labels
inline constexpr Colour kMutedInk{0.40, 0.40, 0.40};     // secondary labels
inline constexpr Colour kGrid{0.88, 0.88, 0.88};         // grid lines
inline constexpr Colour kFrame{0.55, 0.55, 0.55};        // panel frames and axes
inline constexpr Colour kBar{0.16, 0.42, 0.70};          // amounts (mm) as bars
inline constexpr Colour kLine{0.80, 0.30, 0.08};         // other series as lines
inline constexpr Colour kMissing{0.84, 0.09, 0.20};      // marks of missing values
inline constexpr Colour kMissingShade{1.0, 0.90, 0.91};  // the span of missing values
inline constexpr Colour kNoData{0.80, 0.80, 0.80};       // grid cells without a value

struct Rect {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

void SetColour(cairo_t* cr, const Colour& colour);

// Fills `rect` with `colour`; `crisp` draws it without anti-aliasing, so that a cell or a
// bar has its exact colour up to its edges.
void FillRect(cairo_t* cr, const Rect& rect, const Colour& colour, bool crisp = false);

// Strokes the outline of `rect` one pixel wide in `colour`, without anti-aliasing: the
// frame of a plot area, a map or a colour bar.
void StrokeFrame(cairo_t* cr, const Rect& rect, const Colour& colour);

// Strokes a line of `width` from (x1, y1) to (x2, y2).
void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, const Colour& colour,
                double width);

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
  double size = 12.0;
  bool bold = false;
  Colour colour = kInk;
  Align align = Align::kLeft;
};

// The title of a picture, and the lines below it that say what it shows.
inline constexpr TextStyle kTitleText{18.0, true, kInk, Align::kLeft};
inline constexpr TextStyle kSubtitleText{13.0, false, kMutedInk, Align::kLeft};

// `text` as cairo takes it: UTF-8 as it is; a text that is not UTF-8 (names from files
// written in Latin-1) read as Latin-1, so that a station name never stops a picture. The
// text functions below take any bytes and pass them through it.
std::string TextForCairo(std::string_view text);

// The width of `text` in `style`.
double TextWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

// Draws `text` (UTF-8) with its baseline at `y`, aligned at `x` as `style` says.
void DrawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// The box that the ink of `text` covers when DrawText draws it at (x, y).
Rect TextBox(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// Draws `text` as DrawText does, on a white outline that keeps it legible on any colour.
void DrawHaloText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// Draws `text` turned a quarter to the left (reading upwards), centred on (x, y).
void DrawUpwardText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);

// The width of the white outline that DrawHaloText draws round its text, each way.
inline constexpr double kHaloWidth = 1.5;

// A cairo context on an image of one pixel, for measuring text before the picture that
// it goes on exists (a layout that decides the picture's size).
class MeasuringContext {
 public:
  MeasuringContext();
  ~MeasuringContext();
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;

  cairo_t* get() { return cr_; }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_DRAWING_H_
