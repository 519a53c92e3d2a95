/*
 * Draws rectangles, lines and text on a cairo context that the caller owns. Each text function
 * first passes its bytes through TextForCairo, then selects the font, and only then measures or
 * draws, since cairo measures with whatever font is selected. Some helpers restore the context's
 * state and others leave their colour, line width or font set, so callers set their own before
 * drawing directly.
 */
#include "drawing.h"

#include <numbers>
#include <string>

#include "text_format/utf8.h"

namespace ensim_plot {
namespace {

// The font stays selected in `cr` on return; Extents and the drawing calls that follow depend on
// that.
void SelectFont(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
}

// The extents of `text`, as TextForCairo gives it, in the font selected.
cairo_text_extents_t Extents(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents;
}

// Where a text `advance` wide starts when aligned at `x` by `align`.
double StartOf(double x, double advance, Align align) {
  // At x = 100 with an advance of 40, the text starts at 100 (left), 80 (centre) or 60 (right).
  return align == Align::kLeft ? x : align == Align::kCentre ? x - advance / 2.0 : x - advance;
}

// Selects the font of `style` and returns where `text`, as TextForCairo gives it, starts
// when aligned at `x` as `style` says.
double AlignedStart(cairo_t* cr, const std::string& text, double x, const TextStyle& style) {
  SelectFont(cr, style);
  // Left-aligned text needs no measuring, but the font has to be selected even so, for the caller
  // to draw with.
  if (style.align == Align::kLeft) return x;
  return StartOf(x, Extents(cr, text).x_advance, style.align);
}

}  // namespace

// A single invalid sequence makes the whole text Latin-1, valid sequences before it included.
// Invalid UTF-8 would put the cairo context into an error state, in which it ignores all later
// drawing.
std::string TextForCairo(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = text_format::Utf8SequenceLength(text.substr(at));
    if (length == 0) {
      std::string converted;
      for (const char c : text) {
        // A plain char may be negative, which would spoil both the comparison and the shift.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
          converted += c;
        } else {
          // Latin-1 codes from 0x80 take two bytes in UTF-8: 0xE9 becomes 0xC3 0xA9.
          converted += static_cast<char>(0xC0 | byte >> 6);
          converted += static_cast<char>(0x80 | (byte & 0x3F));
        }
      }
      return converted;
    }
    at += length;
  }
  return std::string(text);
}

void SetColour(cairo_t* cr, const Colour& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void FillRect(cairo_t* cr, const Rect& rect, const Colour& colour, bool crisp) {
  // Keeps the anti-aliasing mode and the colour from leaking into later drawing.
  cairo_save(cr);
  if (crisp) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColour(cr, colour);
  cairo_rectangle(cr, rect.left, rect.top, rect.width, rect.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void StrokeFrame(cairo_t* cr, const Rect& rect, const Colour& colour) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColour(cr, colour);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, rect.left, rect.top, rect.width, rect.height);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, const Colour& colour,
                double width) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

double TextWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
  SelectFont(cr, style);
  // The advance, unlike the width of the ink, counts blanks at the ends.
  return Extents(cr, TextForCairo(text)).x_advance;
}

void DrawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
  const std::string terminated = TextForCairo(text);
  const double start = AlignedStart(cr, terminated, x, style);
  SetColour(cr, style.colour);
  cairo_move_to(cr, start, y);
  cairo_show_text(cr, terminated.c_str());
  // cairo_show_text leaves the current point at the end of the text; this drops it, so that no
  // later path continues from there.
  cairo_new_path(cr);
}

Rect TextBox(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
  SelectFont(cr, style);
  const cairo_text_extents_t extents = Extents(cr, TextForCairo(text));
  const double start = StartOf(x, extents.x_advance, style.align);
  // y_bearing is negative for ink above the baseline: with y = 100, a bearing of -9 and a height
  // of 11, the box runs from 91 to 102.
  return {start + extents.x_bearing, y + extents.y_bearing, extents.width, extents.height};
}

void DrawHaloText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
  const std::string terminated = TextForCairo(text);
  const double start = AlignedStart(cr, terminated, x, style);
  cairo_save(cr);
  cairo_move_to(cr, start, y);
  cairo_text_path(cr, terminated.c_str());
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  // A stroke is centred on the outline, so only half of its width shows outside the letters. The
  // fill has to come second, to cover the inner half.
  cairo_set_line_width(cr, 2.0 * kHaloWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, style.colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawUpwardText(cairo_t* cr, std::string_view text, double x, double y,
                    const TextStyle& style) {
  cairo_save(cr);
  // Moving the origin before turning makes the text turn about (x, y). After the turn, x runs up
  // the page and y to the right, so the offset of 0.35 of the size sets the baseline right of `x`
  // and the letters about centred on it.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -std::numbers::pi / 2.0);
  TextStyle centred = style;
  centred.align = Align::kCentre;
  DrawText(cr, text, 0.0, style.size * 0.35, centred);
  cairo_restore(cr);
}

MeasuringContext::MeasuringContext()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)), cr_(cairo_create(surface_)) {}

// The context holds its own reference to the surface, so both have to be released.
MeasuringContext::~MeasuringContext() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

}  // namespace ensim_plot
