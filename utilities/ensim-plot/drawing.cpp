#include "drawing.h"

#include <numbers>
#include <string>

namespace ensim_plot {
namespace {

void SelectFont(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
}

}  // namespace

void SetColour(cairo_t* cr, const Colour& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void FillRect(cairo_t* cr, const Rect& rect, const Colour& colour, bool crisp) {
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
  const std::string terminated(text);  // cairo's text API wants a terminated string
  cairo_text_extents_t extents;
  cairo_text_extents(cr, terminated.c_str(), &extents);
  return extents.x_advance;
}

void DrawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
  const double width = style.align == Align::kLeft ? 0.0 : TextWidth(cr, text, style);
  SelectFont(cr, style);
  SetColour(cr, style.colour);
  const double start = style.align == Align::kLeft     ? x
                       : style.align == Align::kCentre ? x - width / 2.0
                                                       : x - width;
  const std::string terminated(text);
  cairo_move_to(cr, start, y);
  cairo_show_text(cr, terminated.c_str());
  cairo_new_path(cr);
}

void DrawHaloText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
  const double width = style.align == Align::kLeft ? 0.0 : TextWidth(cr, text, style);
  SelectFont(cr, style);
  const double start = style.align == Align::kLeft     ? x
                       : style.align == Align::kCentre ? x - width / 2.0
                                                       : x - width;
  const std::string terminated(text);
  cairo_save(cr);
  cairo_move_to(cr, start, y);
  cairo_text_path(cr, terminated.c_str());
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_set_line_width(cr, 3.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, style.colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawUpwardText(cairo_t* cr, std::string_view text, double x, double y,
                    const TextStyle& style) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -std::numbers::pi / 2.0);
  TextStyle centred = style;
  centred.align = Align::kCentre;
  DrawText(cr, text, 0.0, style.size * 0.35, centred);
  cairo_restore(cr);
}

}  // namespace ensim_plot
