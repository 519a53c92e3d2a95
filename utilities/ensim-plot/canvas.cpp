/*
 * Opens the cairo surface that suits the file name, paints it white and later completes the file.
 * SVG and PDF surfaces are tied to their path from the start, while a PNG stays in memory until
 * Write. All drawing belongs between construction and Write, which finishes the surface of the
 * vector formats.
 */
#include "canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include "plot_error.h"
#include "selection.h"

namespace ensim_plot {
namespace {

void ThrowCairo(const std::string& path, cairo_status_t status) {
  throw PlotError(path + ": cannot write the picture: " + cairo_status_to_string(status));
}

}  // namespace

std::optional<PictureFormat> FormatOf(std::string_view path) {
  // Also keeps the subtraction below from wrapping.
  if (path.size() < 4) return std::nullopt;
  const std::string ending = Lower(path.substr(path.size() - 4));
  if (ending == ".png") return PictureFormat::kPng;
  if (ending == ".svg") return PictureFormat::kSvg;
  if (ending == ".pdf") return PictureFormat::kPdf;
  return std::nullopt;
}

Canvas::Canvas(const std::string& path, int width, int height)
    : path_(path), width_(width), height_(height) {
  const std::optional<PictureFormat> format = FormatOf(path);
  if (!format) throw PlotError(path + ": the name ends in none of .png, .svg and .pdf");
  format_ = *format;
  switch (format_) {
    case PictureFormat::kPng:
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
      break;
    case PictureFormat::kSvg:
      surface_ = cairo_svg_surface_create(path.c_str(), width, height);
      break;
    case PictureFormat::kPdf:
      surface_ = cairo_pdf_surface_create(path.c_str(), width, height);
      break;
  }
  // Cairo reports a failed creation through the status of the surface it returns, not through a
  // null pointer.
  const cairo_status_t status = cairo_surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS) {
    // The destructor does not run when a constructor throws, so the surface must be released here.
    cairo_surface_destroy(surface_);
    ThrowCairo(path, status);
  }
  cr_ = cairo_create(surface_);
  cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
  cairo_paint(cr_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::Write() {
  // A cairo context keeps its first error and ignores later drawing, so this one check covers
  // everything drawn before.
  cairo_status_t status = cairo_status(cr_);
  if (status != CAIRO_STATUS_SUCCESS) ThrowCairo(path_, status);
  if (format_ == PictureFormat::kPng) {
    cairo_surface_flush(surface_);
    status = cairo_surface_write_to_png(surface_, path_.c_str());
  } else {
    // Finishing writes out the rest of the document, so its status is meaningful only afterwards.
    cairo_surface_finish(surface_);
    status = cairo_surface_status(surface_);
  }
  if (status != CAIRO_STATUS_SUCCESS) ThrowCairo(path_, status);
}

void ReleaseDrawingCaches() {
  // Cairo goes first, since its cached fonts still hold fontconfig patterns when FcFini runs
  // otherwise.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace ensim_plot
