// The surface a picture is drawn on, chosen by the ending of its file name: a PNG image,
// an SVG or a PDF document (sizes in pixels, taken as points by SVG and PDF), with the
// cairo context that draws on it.
#ifndef TARNVALE_ENSIM_PLOT_CANVAS_H_
#define TARNVALE_ENSIM_PLOT_CANVAS_H_

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>

namespace ensim_plot {

enum class PictureFormat { kPng, kSvg, kPdf };

// The format named by the ending of `path` (.png, .svg, .pdf in any case), or nothing.
std::optional<PictureFormat> FormatOf(std::string_view path);

// A picture of `width` x `height` that becomes the file `path` when written. The
// background is white.
class Canvas {
 public:
  // Throws PlotError when `path` names no known format or the surface cannot be made
  // (an SVG or PDF file that cannot be created).
  Canvas(const std::string& path, int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* context() { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Finishes the picture and writes its file. Throws PlotError naming the file and the
  // reason when drawing or writing failed.
  void Write();

 private:
  std::string path_;
  PictureFormat format_;
  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Releases what cairo keeps between pictures (its font faces and their fontconfig
// patterns), so that a leak checker finds nothing left at the end. Call it once, after
// the last Canvas is gone.
void ReleaseDrawingCaches();

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_CANVAS_H_
